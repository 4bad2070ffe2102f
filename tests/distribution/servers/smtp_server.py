"""A loopback SMTP server for the distribution tests.

Every message that arrives is saved as msg-NNN.eml (the bytes as received) and
msg-NNN.json (envelope, session facts and the message read with Python's email
package). events.log gets one line per connection, EHLO, STARTTLS and AUTH.
The chosen port is printed as "PORT <n>" once the server listens.

  smtp_server.py --dir OUT [--auth USER:PASSWORD] [--starttls CERT KEY]
                 [--implicit-tls CERT KEY] [--delay S] [--refuse ADDRESS]...

--refuse makes the server answer 550 to RCPT TO for that address.
"""
import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Recorder:
    def __init__(self, out, delay=0.0, refuse=()):
        self.out = out
        self.delay = delay
        self.refuse = set(a.lower() for a in refuse)
        self.count = 0
        self.connections = 0

    def event(self, text):
        with open(os.path.join(self.out, "events.log"), "a", encoding="utf-8") as f:
            f.write(text + "\n")

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        self.event("EHLO %d tls=%d" % (session.connection_no,
                                       1 if session.ssl or session.implicit_tls else 0))
        return responses

    async def handle_STARTTLS(self, server, session, envelope):
        self.event("STARTTLS %d" % session.connection_no)
        return True

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refuse:
            self.event("REFUSED %s" % address)
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.delay:
            await asyncio.sleep(self.delay)
        self.count += 1
        base = os.path.join(self.out, "msg-%03d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        msg = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        raw = email.message_from_bytes(envelope.original_content, policy=email.policy.compat32)
        parts = []
        for part in msg.walk():
            if part.is_multipart():
                continue
            payload = part.get_payload(decode=True) or b""
            parts.append({
                "content_type": part.get_content_type(),
                "charset": part.get_content_charset() or "",
                "transfer_encoding": str(part.get("Content-Transfer-Encoding", "")),
                "filename": part.get_filename() or "",
                "disposition": part.get_content_disposition() or "",
                "content": payload.decode("utf-8", "replace"),
            })
        summary = {
            "connection": session.connection_no,
            "tls": bool(session.ssl) or session.implicit_tls,
            "authenticated": bool(session.authenticated),
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "headers": {k: str(v) for k, v in msg.items()},
            "raw_headers": {k: v for k, v in raw.items()},
            "header_names": [k for k, _ in raw.items()],
            "content_type": msg.get_content_type(),
            "parts": parts,
            "defects": [type(d).__name__ for d in msg.defects],
        }
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump(summary, f, ensure_ascii=False, indent=1)
        return "250 Message accepted for delivery"


class CountingSMTP(SMTP):
    recorder = None

    def connection_made(self, transport):
        super().connection_made(transport)
        CountingSMTP.recorder.connections += 1
        self.session.connection_no = CountingSMTP.recorder.connections
        self.session.implicit_tls = transport.get_extra_info("ssl_object") is not None
        CountingSMTP.recorder.event("CONNECT %d" % self.session.connection_no)

    def _create_session(self):
        session = super()._create_session()
        session.connection_no = 0
        session.implicit_tls = False
        return session


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--auth")
    ap.add_argument("--starttls", nargs=2, metavar=("CERT", "KEY"))
    ap.add_argument("--implicit-tls", nargs=2, metavar=("CERT", "KEY"),
                    help="TLS from the first byte, as on port 465")
    ap.add_argument("--delay", type=float, default=0.0, help="seconds before accepting each message")
    ap.add_argument("--refuse", action="append", default=[], help="answer 550 to RCPT TO for this address")
    args = ap.parse_args()

    recorder = Recorder(args.dir, args.delay, args.refuse)
    CountingSMTP.recorder = recorder
    kwargs = {"hostname": "plenvar-test.localhost"}
    if args.auth:
        user, password = args.auth.split(":", 1)

        def authenticator(server, session, envelope, mechanism, data):
            ok = (isinstance(data, LoginPassword) and data.login.decode() == user
                  and data.password.decode() == password)
            recorder.event("AUTH %s %s tls=%d" % (mechanism, "ok" if ok else "failed",
                                                  1 if session.ssl else 0))
            return AuthResult(success=ok, handled=False)

        kwargs.update(authenticator=authenticator, auth_required=True,
                      auth_require_tls=bool(args.starttls))
    if args.starttls:
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(args.starttls[0], args.starttls[1])
        kwargs.update(tls_context=ctx, require_starttls=True)

    server_ssl = None
    if args.implicit_tls:
        server_ssl = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        server_ssl.load_cert_chain(args.implicit_tls[0], args.implicit_tls[1])
        if args.auth:
            kwargs["auth_require_tls"] = False  # the whole connection is TLS already

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(
        loop.create_server(lambda: CountingSMTP(recorder, loop=loop, **kwargs), "127.0.0.1", 0,
                           ssl=server_ssl))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    sys.exit(main())

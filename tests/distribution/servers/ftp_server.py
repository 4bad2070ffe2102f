"""A loopback FTP server for the distribution tests.

Each command line received is appended to the log (passwords included: the
tests check the log-in sequences). Every --login USER:PASSWORD pair may log in
and lands in --home. For the FTP-proxy kinds the server also answers
"SITE <host>" and "OPEN <host>" like a proxy that selects the target host.
The chosen port is printed as "PORT <n>" once the server listens.

  ftp_server.py --home DIR --log FILE --login USER:PASSWORD [--login ...] [--tls CERT KEY]
"""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class RecordingMixin:
    log_path = None
    refuse_empty_cwd = False
    hang_up_after_upload = False
    hung_up = False
    refuse_private_data = False

    def record(self, line):
        with open(self.log_path, "a", encoding="utf-8") as f:
            f.write(line + "\n")

    def on_connect(self):
        self.record("CONNECT")

    def on_file_received(self, file):
        if self.hang_up_after_upload and not RecordingMixin.hung_up:
            RecordingMixin.hung_up = True
            self.record("HANG UP")
            # Quietly, shortly after the transfer's reply went out.
            self.ioloop.call_later(0.1, self.close)

    def pre_process_command(self, line, cmd, arg):
        self.record(line)
        upper = cmd.upper()
        if upper == "SITE" and arg and arg.split(" ")[0].upper() not in ("CHMOD", "HELP", "UMASK"):
            self.respond("200 Site %s selected." % arg)
            return
        if upper == "CWD" and not arg and self.refuse_empty_cwd:
            self.respond("550 No folder given.")
            return
        if upper == "PROT" and self.refuse_private_data and (arg or "").upper() == "P":
            self.respond("536 PROT P not supported.")
            return
        if upper == "OPEN":
            self.respond("220 Connected to %s." % (arg or ""))
            return
        return super().pre_process_command(line, cmd, arg)


class RecordingHandler(RecordingMixin, FTPHandler):
    pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--home", required=True)
    ap.add_argument("--log", required=True)
    ap.add_argument("--login", action="append", default=[])
    ap.add_argument("--refuse-empty-cwd", action="store_true")
    ap.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"),
                    help="require AUTH TLS (explicit FTPS) for the control channel")
    ap.add_argument("--hang-up-after-upload", action="store_true",
                    help="close the control connection 0.1 s after the first upload, without a word")
    args = ap.parse_args()

    authorizer = DummyAuthorizer()
    for login in args.login:
        user, password = login.split(":", 1)
        authorizer.add_user(user, password, args.home, perm="elradfmwMT")
    handler = RecordingHandler
    if args.tls:
        from pyftpdlib.handlers import TLS_FTPHandler

        class TlsRecordingHandler(RecordingMixin, TLS_FTPHandler):
            pass

        handler = TlsRecordingHandler
        handler.certfile = args.tls[0]
        handler.keyfile = args.tls[1]
        # This server's data channel cannot take TLS from libcurl: the
        # control channel is protected, the data go in the clear.
        handler.tls_control_required = True
        handler.tls_data_required = False
        handler.refuse_private_data = True
    handler.authorizer = authorizer
    RecordingMixin.log_path = args.log
    RecordingMixin.refuse_empty_cwd = args.refuse_empty_cwd
    RecordingMixin.hang_up_after_upload = args.hang_up_after_upload
    handler.banner = "plenvar test server ready."
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())

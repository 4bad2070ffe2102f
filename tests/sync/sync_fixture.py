"""What the sync scenarios share: a private Radicale, a proxy in front of it
that can misbehave on cue, plenvar-cli runs and python3-caldav as the other
client. Everything lives in one temporary folder and binds 127.0.0.1."""
import base64
import hashlib
import json
import os
import shutil
import re
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import uuid
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SKIP = 77


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Radicale:
    def __init__(self, root, htpasswd=None):
        self.root = root
        self.port = free_port()
        self.store = os.path.join(root, "store")
        self.config = os.path.join(root, "radicale.conf")
        auth = "type = none"
        if htpasswd:
            users = os.path.join(root, "users")
            with open(users, "w") as f:
                for user, password in htpasswd.items():
                    f.write(f"{user}:{password}\n")
            auth = f"type = htpasswd\nhtpasswd_filename = {users}\nhtpasswd_encryption = plain"
        with open(self.config, "w") as f:
            f.write(f"[server]\nhosts = 127.0.0.1:{self.port}\n[auth]\n{auth}\n"
                    f"[storage]\nfilesystem_folder = {self.store}\n[logging]\nlevel = warning\n"
                    "[web]\ntype = none\n")
        self.proc = None
        self.start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def start(self):
        self.proc = subprocess.Popen(["/usr/bin/python3", "-m", "radicale", "--config", self.config],
                                     stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.root, "radicale.log"), "a"))
        for _ in range(200):
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=0.2):
                    return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("Radicale did not start")

    def kill(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Proxy:
    """Passes requests to Radicale; `hook(method, path, body)` may answer instead
    (returns (status, body)) or change the request; `rewrite(method, body,
    status, answer)` may change the answer. `gate(method, path, headers)` may
    answer first with (status, body, headers), as an authenticating or
    redirecting server does; `upstream_user` replaces the credentials passed
    on with Basic ones of that user. `headers` records every request's
    headers. It listens on `host` (any 127.x address), over TLS with
    `tls=(certificate, key)`."""

    def __init__(self, target_port, host="127.0.0.1", tls=None):
        proxy = self
        self.hook = None
        self.rewrite = None
        self.transform = None
        self.gate = None
        self.upstream_user = None
        self.requests = []
        self.bodies = []
        self.headers = []
        self.host = host
        self.scheme = "https" if tls else "http"

        class Handler(BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def handle_any(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length) if length else b""
                proxy.requests.append((self.command, self.path))
                proxy.headers.append(dict(self.headers.items()))
                if proxy.gate:
                    answer = proxy.gate(self.command, self.path, self.headers)
                    if answer:
                        self.answer(*answer)
                        return
                if proxy.transform:
                    body = proxy.transform(self.command, body)
                proxy.bodies.append(body)
                if proxy.hook:
                    answer = proxy.hook(self.command, self.path, body)
                    if answer:
                        self.answer(answer[0], answer[1], {})
                        return
                headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "content-length", "connection")}
                if proxy.upstream_user:
                    headers = {k: v for k, v in headers.items() if k.lower() != "authorization"}
                    token = base64.b64encode(f"{proxy.upstream_user}:x".encode()).decode()
                    headers["Authorization"] = f"Basic {token}"
                request = urllib.request.Request(f"http://127.0.0.1:{target_port}{self.path}", data=body or None,
                                                 method=self.command, headers=headers)
                try:
                    with urllib.request.urlopen(request) as r:
                        status, data, got = r.status, r.read(), dict(r.headers)
                except urllib.error.HTTPError as e:
                    status, data, got = e.code, e.read(), dict(e.headers)
                except OSError:
                    self.answer(502, b"", {})
                    return
                if proxy.rewrite:
                    status, data = proxy.rewrite(self.command, body, status, data)
                keep = {k: v for k, v in got.items() if k.lower() in ("etag", "content-type", "location", "www-authenticate")}
                self.answer(status, data, keep)

            def answer(self, status, data, headers):
                self.send_response(status)
                for k, v in headers.items():
                    self.send_header(k, v)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_MKCALENDAR = do_OPTIONS = handle_any

        self.server = ThreadingHTTPServer((host, 0), Handler)
        if tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*tls)
            self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def url(self):
        return f"{self.scheme}://{self.host}:{self.port}/"

    def close(self):
        self.server.shutdown()


def self_signed_certificate(folder):
    """A certificate for 127.0.0.1 and its key, made by the openssl tool."""
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, capture_output=True)
    return cert, key


def digest_gate(user, password, realm="plenvar-test"):
    """A gate that lets a request through only with Digest credentials of
    `user` (RFC 7616, MD5, qop=auth, nonces it gave out); `gate.schemes` lists
    the scheme of every Authorization header it was sent ("" for none)."""
    nonces = set()
    schemes = []

    def md5(text):
        return hashlib.md5(text.encode()).hexdigest()

    def gate(method, path, headers):
        auth = headers.get("Authorization", "")
        schemes.append(auth.split(" ", 1)[0])
        if auth.startswith("Digest "):
            p = {k: (quoted if quoted else bare) for k, quoted, bare in
                 re.findall(r'(\w+)=(?:"([^"]*)"|([^,\s]*))', auth[7:])}
            if p.get("nonce") in nonces and p.get("username") == user and p.get("uri") == path:
                ha1 = md5(f"{user}:{realm}:{password}")
                ha2 = md5(f"{method}:{path}")
                expect = md5(f"{ha1}:{p['nonce']}:{p.get('nc')}:{p.get('cnonce')}:{p.get('qop')}:{ha2}")
                if p.get("qop") == "auth" and p.get("response") == expect:
                    return None
        nonce = uuid.uuid4().hex
        nonces.add(nonce)
        return 401, b"", {"WWW-Authenticate": f'Digest realm="{realm}", qop="auth", algorithm=MD5, nonce="{nonce}"'}

    gate.schemes = schemes
    return gate


class World:
    """One scenario's folder: a Radicale with the collection alice/team, and
    plenvar-cli with its own PLENVAR_HOME."""

    def __init__(self, cli, edit, htpasswd=None):
        import caldav  # noqa: F401  (checked here so that a missing module skips)
        self.root = tempfile.mkdtemp(prefix="plenvar-sync-")
        self.cli_path, self.edit_path = cli, edit
        self.radicale = Radicale(self.root, htpasswd)
        self.proxy = None
        self.home = os.path.join(self.root, "home")
        os.makedirs(self.home)
        self.password = None
        self.linked = set()
        if htpasswd:
            self.user, self.password = next(iter(htpasswd.items()))
        else:
            self.user = "alice"
        self.client = self.dav()
        self.calendar = self.client.principal().make_calendar(
            name="Team", cal_id="team", supported_calendar_component_set=["VTODO"])
        self.collection = self.radicale.url + f"{self.user}/team/"

    def dav(self):
        import caldav
        return caldav.DAVClient(self.radicale.url, username=self.user, password=self.password or "x")

    def with_proxy(self):
        self.proxy = Proxy(self.radicale.port)
        return self.proxy.url + f"{self.user}/team/"

    def close(self):
        self.radicale.kill()
        if self.proxy:
            self.proxy.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.root, name)

    def env(self, tz="Europe/Berlin"):
        env = dict(os.environ, PLENVAR_HOME=self.home, PLENVAR_NO_KEYRING="1", LC_ALL="C", TZ=tz)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        return env

    def cli(self, *args, expect=0, tz="Europe/Berlin"):
        r = subprocess.run([self.cli_path, *args], capture_output=True, text=True, env=self.env(tz), timeout=300)
        if expect is not None and r.returncode != expect:
            raise AssertionError(f"plenvar-cli {' '.join(args)}: status {r.returncode}, expected {expect}\n"
                                 f"{r.stdout}{r.stderr}")
        return r

    def edit(self, db, *args):
        subprocess.run([self.edit_path, db, *args], check=True, env=self.env(), timeout=60)

    def new_list(self, name, ics=None):
        db = self.path(name + ".plnx")
        self.cli("new", db)
        if ics:
            f = self.path(name + "-in.ics")
            with open(f, "w") as out:
                out.write(ics)
            self.cli("import-ics", db, f)
        return db

    def sync(self, db, *extra, expect=0, url=None, tz="Europe/Berlin"):
        args = ["sync", db]
        if url or db not in self.linked:
            self.linked.add(db)
            args += ["--url", url or self.collection, "--user", self.user]
            if self.password:
                pw = self.path("pw")
                with open(pw, "w") as f:
                    f.write(self.password + "\n")
                args += ["--password-file", pw]
        return self.cli(*args, *extra, expect=expect, tz=tz)

    def state_dir(self):
        return os.path.join(self.home, "Data", "Sync")

    def tasks(self, db):
        return json.loads(self.cli("dump", db).stdout)["tasks"]

    def names(self, db):
        return sorted(t["name"] for t in self.tasks(db))

    def todos(self):
        """The collection's to-dos as python3-caldav sees them: (uid, component)."""
        cal = self.dav().calendar(url=self.collection)
        out = []
        for todo in cal.todos(include_completed=True):
            c = todo.icalendar_component
            out.append((str(c["UID"]), c))
        return out

    def server_names(self):
        return sorted(str(c.get("SUMMARY", "")) for _, c in self.todos())

    def server_files(self):
        folder = os.path.join(self.radicale.store, "collection-root", self.user, "team")
        return {f: open(os.path.join(folder, f), encoding="utf-8").read()
                for f in os.listdir(folder) if f.endswith(".ics")}

    def foreign_todo(self, summary):
        cal = self.dav().calendar(url=self.collection)
        for todo in cal.todos(include_completed=True):
            if str(todo.icalendar_component.get("SUMMARY")) == summary:
                return todo
        raise AssertionError(f"no to-do {summary} on the server")

    def add_foreign(self, text):
        self.dav().calendar(url=self.collection).save_todo(text)


def vtodo(summary, uid=None, extra=""):
    uid = uid or str(uuid.uuid4())
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//foreign//EN\r\nBEGIN:VTODO\r\n"
            f"UID:{uid}\r\nDTSTAMP:20270101T100000Z\r\nLAST-MODIFIED:20270101T100000Z\r\n"
            f"SUMMARY:{summary}\r\n{extra}END:VTODO\r\nEND:VCALENDAR\r\n")


def plenvar_tasks(*names):
    """An iCalendar file of new Plenvar tasks (identifiers in Plenvar's form)."""
    body = "".join(f"BEGIN:VTODO\r\nUID:{{{str(uuid.uuid4()).upper()}}}\r\nDTSTAMP:20270101T100000Z\r\n"
                   f"LAST-MODIFIED:20270101T100000Z\r\nSUMMARY:{n}\r\nEND:VTODO\r\n" for n in names)
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + body + "END:VCALENDAR\r\n"


def touch_later(todo, seconds=60):
    """Stamps a foreign edit `seconds` after now, as a client with a later clock would."""
    from datetime import datetime, timedelta, timezone
    c = todo.icalendar_component
    if "LAST-MODIFIED" in c:
        del c["LAST-MODIFIED"]
    c.add("LAST-MODIFIED", datetime.now(timezone.utc) + timedelta(seconds=seconds))

# SPDX-License-Identifier: GPL-3.0-or-later
"""A local SMTP server for the mail tests and the mail benchmark.

Listens on 127.0.0.1 on a port the system picks, prints "PORT <n>" once it listens, and stops when
its standard input closes (so it never outlives the test that started it) or after ten minutes.

--tls makes a throwaway certificate for mail.localhost (DIR/cert.pem, which a client may trust),
offers STARTTLS on that port and listens for implicit TLS on a second one: the line then reads
"PORT <n> TLSPORT <m>". --login USER:PASSWORD offers AUTH, on the plain port only after STARTTLS.

For every connection it appends a line to DIR/connections; for every accepted message it writes
DIR/NNN.eml (the raw DATA), DIR/NNN.env (envelope: MAIL FROM, then each RCPT TO, one a line),
DIR/NNN.parts (what Python's own MIME parser reads from it, "key<TAB>value" a line) and DIR/NNN.att
(the decoded attachment). NNN counts accepted messages from 001.

--mode normal        accept everything
--mode refuse-rcpt   answer RCPT TO with 550 from message --fail-from on
--mode drop-data     close the connection instead of answering the DATA of message --fail-from on
--mode silent        accept connections and never say a word
--mode silent-quit   accept everything, never answer QUIT

DIR/commands gets "MAIL" for every MAIL FROM and "AUTH ok" or "AUTH refused" for every login.
"""

import argparse
import asyncio
import email
import email.policy
import logging
import os
import ssl
import subprocess
import sys
import threading
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def describe(raw):
    """Key facts of a message as a mail program reads them."""
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    facts = {
        "content-type": msg.get_content_type(),
        "mime-version": msg.get("MIME-Version", ""),
        "from": msg.get("From", ""),
        "to": msg.get("To", ""),
        "cc": msg.get("Cc", ""),
        "subject": msg.get("Subject", ""),
        "message-id": msg.get("Message-ID", ""),
        "date-parsed": "yes" if msg.get("Date") and msg["Date"].datetime else "no",
        "part-count": str(len(msg.get_payload())) if msg.is_multipart() else "0",
    }
    parts = msg.get_payload() if msg.is_multipart() else []
    for index, part in enumerate(parts, 1):
        prefix = "part%d." % index
        facts[prefix + "content-type"] = part.get_content_type()
        facts[prefix + "charset"] = part.get_param("charset") or ""
        facts[prefix + "name"] = part.get_param("name") or ""
        facts[prefix + "encoding"] = part.get("Content-Transfer-Encoding", "")
        facts[prefix + "disposition"] = part.get_content_disposition() or ""
        facts[prefix + "filename"] = part.get_filename() or ""
    attachment = parts[1].get_payload(decode=True) if len(parts) > 1 else b""
    return facts, attachment


class Handler:
    def __init__(self, folder, mode, fail_from):
        self.folder = folder
        self.mode = mode
        self.fail_from = fail_from
        self.accepted = 0

    def failing(self):
        return self.accepted + 1 >= self.fail_from

    def note(self, line):
        with open(os.path.join(self.folder, "commands"), "a") as f:
            f.write(line + "\n")

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        self.note("MAIL")
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.mode == "refuse-rcpt" and self.failing():
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.mode == "drop-data" and self.failing():
            server.transport.close()
            return "421 closing"
        self.accepted += 1
        base = os.path.join(self.folder, "%03d" % self.accepted)
        raw = envelope.original_content or envelope.content
        facts, attachment = describe(raw)
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        with open(base + ".att", "wb") as f:
            f.write(attachment)
        with open(base + ".parts", "w", encoding="utf-8") as f:
            for key, value in facts.items():
                f.write("%s\t%s\n" % (key, value))
        # Written last: its presence tells the test the message is complete.
        with open(base + ".env", "w", encoding="utf-8") as f:
            f.write("\n".join([envelope.mail_from] + envelope.rcpt_tos) + "\n")
        return "250 OK"


class Connections(SMTP):
    def connection_made(self, transport):
        # STARTTLS calls this again for the same connection.
        if self._original_transport is None:
            with open(os.path.join(self.event_handler.folder, "connections"), "a") as f:
                f.write("connection\n")
        super().connection_made(transport)

    async def smtp_QUIT(self, arg):
        if self.event_handler.mode != "silent-quit":
            await super().smtp_QUIT(arg)


def make_certificate(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=mail.localhost",
                    "-addext", "subjectAltName=DNS:mail.localhost"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def authenticator(handler, login):
    user, password = login.encode().split(b":", 1)

    def check(server, session, envelope, mechanism, data):
        ok = isinstance(data, LoginPassword) and data.login == user and data.password == password
        handler.note("AUTH ok" if ok else "AUTH refused")
        return AuthResult(success=ok, handled=False)

    return check


class Silent(asyncio.Protocol):
    def connection_made(self, transport):
        self.transport = transport  # keep it open, say nothing


async def serve(args):
    loop = asyncio.get_running_loop()
    if args.mode == "silent":
        factory = Silent
    else:
        handler = Handler(args.dir, args.mode, args.fail_from)
        context = make_certificate(args.dir) if args.tls else None
        login = {}
        if args.login:
            login = {"authenticator": authenticator(handler, args.login), "auth_require_tls": True}

        def factory(implicit=False):
            options = dict(login)
            if implicit:
                options["auth_require_tls"] = False  # the whole connection is encrypted
            else:
                options["tls_context"] = context
            return Connections(handler, hostname="test.invalid", **options)
    server = await loop.create_server(factory, "127.0.0.1", 0)
    line = "PORT %d" % server.sockets[0].getsockname()[1]
    if args.mode != "silent" and args.tls:
        implicit = await loop.create_server(lambda: factory(True), "127.0.0.1", 0, ssl=context)
        line += " TLSPORT %d" % implicit.sockets[0].getsockname()[1]
    print(line, flush=True)
    await asyncio.sleep(600)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--mode", default="normal",
                        choices=["normal", "refuse-rcpt", "drop-data", "silent", "silent-quit"])
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--login")
    parser.add_argument("--fail-from", type=int, default=1)
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    # Refused handshakes and logins are what the tests are after, not news.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    warnings.simplefilter("ignore")

    def watch_stdin():
        sys.stdin.buffer.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    asyncio.run(serve(args))


if __name__ == "__main__":
    main()

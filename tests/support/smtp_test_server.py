"""A local SMTP server for the mail tests and the mail benchmark.

Listens on 127.0.0.1 on a port the system picks, prints "PORT <n>" once it listens, and stops when
its standard input closes (so it never outlives the test that started it) or after ten minutes.

For every connection it appends a line to DIR/connections; for every accepted message it writes
DIR/NNN.eml (the raw DATA), DIR/NNN.env (envelope: MAIL FROM, then each RCPT TO, one a line),
DIR/NNN.parts (what Python's own MIME parser reads from it, "key<TAB>value" a line) and DIR/NNN.att
(the decoded attachment). NNN counts accepted messages from 001.

--mode normal        accept everything
--mode refuse-rcpt   answer RCPT TO with 550 from message --fail-from on
--mode drop-data     close the connection instead of answering the DATA of message --fail-from on
--mode silent        accept connections and never say a word
"""

import argparse
import asyncio
import email
import email.policy
import os
import sys
import threading

from aiosmtpd.smtp import SMTP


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
        with open(os.path.join(self.event_handler.folder, "connections"), "a") as f:
            f.write("connection\n")
        super().connection_made(transport)


class Silent(asyncio.Protocol):
    def connection_made(self, transport):
        self.transport = transport  # keep it open, say nothing


async def serve(args):
    loop = asyncio.get_running_loop()
    if args.mode == "silent":
        factory = Silent
    else:
        handler = Handler(args.dir, args.mode, args.fail_from)
        factory = lambda: Connections(handler, hostname="test.invalid")
    server = await loop.create_server(factory, "127.0.0.1", 0)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    await asyncio.sleep(600)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--mode", default="normal",
                        choices=["normal", "refuse-rcpt", "drop-data", "silent"])
    parser.add_argument("--fail-from", type=int, default=1)
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)

    def watch_stdin():
        sys.stdin.buffer.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    asyncio.run(serve(args))


if __name__ == "__main__":
    main()

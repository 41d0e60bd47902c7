#!/usr/bin/env python3
"""Writes a complete TSN project file of one shape the check finds hard,
scaled to N.

The base is the project file the batch tests export (tests/data/shell/
export-ok.kvdproj). Every shape adds a block-parameter part "ShapeBlock"
of 64 members, which the COMM_IF parameters' REF items name, and:

  chain     N COMM_IF_PARAMETER parts of one member each, each member's REF
            naming the next part's member (the last names a block member):
            a reference followed through N parts
  star      a COMM_IF_PARAMETER part "P16" of 16 members and N messages whose
            TARGET is "P16.*", their data "<$(*.VALUE)>": many "*" targets
  targets   a COMM_IF_PARAMETER part "L32" of 32 members and N messages whose
            TARGET lists all 32 of them: long TARGET lists
  replace   N device-information replacement parts, each a copy of the
            DEVICE_INFO part (the check checks every one as DEVICE_INFO)

usage: gen_shapes.py SHAPE N OUT
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(HERE, "..", "tests", "data", "shell", "export-ok.kvdproj")
BLOCK_MEMBERS = 64


def item(tag, *values):
    return "<p:%s>%s</p:%s>" % (tag, "".join("<p:item>%s</p:item>" % v for v in values), tag)


def block_part():
    members = []
    for j in range(1, BLOCK_MEMBERS + 1):
        members.append('<p:blockParameterMember label="B%02d">' % j + item("name", "block %d" % j)
                       + item("datatype", "WORD") + item("default", "0x0001") + item("access", "RW")
                       + "</p:blockParameterMember>")
    return '<p:blockParameter label="ShapeBlock">' + "".join(members) + "</p:blockParameter>"


def comm_if_member(label, n, ref):
    return ('<p:commIfParameterMember label="%s">' % label + item("category", "COMMON") + item("name", "param %d" % n)
            + item("datatype", "WORD") + item("access", "RW") + item("assign", "0x%08X" % (0x100 + n))
            + item("ref", ref) + "</p:commIfParameterMember>")


def block_ref(n):
    return "BlockSection.ShapeBlock.B%02d" % (n % BLOCK_MEMBERS + 1)


def comm_if_part(label, prefix, count):
    return ('<p:commIfParameter label="%s">' % label
            + "".join(comm_if_member("%s_%02d" % (prefix, j), j, block_ref(j)) for j in range(1, count + 1))
            + "</p:commIfParameter>")


def message(label, n, targets):
    return ('<p:messageMember label="%s">' % label + item("name", "message %d" % n) + item("target", *targets)
            + item("messageType", "OTHER") + item("requestType", "rdReqMT_Binary")
            + item("requestData", "&lt;0x0613&gt;&lt;0x0000&gt;&lt;0x%08X&gt;&lt;0x0001&gt;" % (0x100 + n % 4096))
            + item("requestDatatype", "&lt;WORD&gt;&lt;WORD&gt;&lt;DWORD&gt;&lt;WORD&gt;")
            + item("responseType", "rdResMT_Binary") + item("responseData", "&lt;$(*.VALUE)&gt;")
            + item("responseDatatype", "&lt;$(*.DATATYPE)&gt;") + "</p:messageMember>")


def chain(count):
    parts = []
    for i in range(1, count + 1):
        ref = "CommIfSection.Chain%05d.C%05d" % (i + 1, i + 1) if i < count else block_ref(i)
        parts.append('<p:commIfParameter label="Chain%05d">' % i + comm_if_member("C%05d" % i, i, ref)
                     + "</p:commIfParameter>")
    return "".join(parts)


def star(count):
    return (comm_if_part("P16", "P16", 16) + '<p:message label="StarMessages">'
            + "".join(message("Star%05d" % i, i, ["P16.*"]) for i in range(1, count + 1)) + "</p:message>")


def targets(count):
    listed = ["L32.L32_%02d" % j for j in range(1, 33)]
    return (comm_if_part("L32", "L32", 32) + '<p:message label="ListMessages">'
            + "".join(message("List%05d" % i, i, listed) for i in range(1, count + 1)) + "</p:message>")


def replace(text, count):
    start = text.index('<p:deviceInfo label="DeviceInfo">')
    end = text.index("</p:deviceInfo>", start) + len("</p:deviceInfo>")
    part = re.sub(r">\s+<", "><", text[start:end]).replace("deviceInfoMember", "device_Info_ReplaceMember")
    part = part.replace('<p:deviceInfo label="DeviceInfo">', "").replace("</p:deviceInfo>", "")
    copies = "".join('<p:device_Info_Replace label="DeviceInfoAlt%05d">' % i + part + "</p:device_Info_Replace>"
                     for i in range(1, count + 1))
    return text[:end] + copies + text[end:]


SHAPES = ("chain", "star", "targets", "replace")


def main(argv):
    if len(argv) != 4 or argv[1] not in SHAPES or not argv[2].isdigit():
        sys.stderr.write(__doc__)
        return 2
    shape, count = argv[1], int(argv[2])
    with open(BASE, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("</p:block>", block_part() + "</p:block>", 1)
    if shape == "replace":
        text = replace(text, count)
    else:
        made = {"chain": chain, "star": star, "targets": targets}[shape](count)
        text = text.replace("</p:commIf>", made + "</p:commIf>", 1)
    with open(argv[3], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

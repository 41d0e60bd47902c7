#!/usr/bin/env python3
"""Writes a complete TSN project file scaled to N block-parameter members.

The base is the project file the batch tests export (tests/data/shell/
export-ok.kvdproj); a block-parameter part with N members is added to its
block section. About 380 bytes per member: 40k members make about 15 MB.

usage: gen_profile.py N OUT [--model NAME] [--sections S]
  --model NAME    the device model (default DM1); icon and graphics names
                  follow it in lower case (dm1.ico, dm1.png)
  --sections S    adds S block sections, copies of the base file's block
                  section without the generated part, for the tree pane
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(HERE, "..", "tests", "data", "shell", "export-ok.kvdproj")

MEMBER = (
    '<p:blockParameterMember label="P{i:05d}">'
    "<p:label2><p:item>Param{i:05d}</p:item></p:label2>"
    "<p:category><p:item>COMMON</p:item></p:category>"
    "<p:name><p:item>Parameter {i:05d} &amp; more</p:item></p:name>"
    "<p:datatype><p:item>UINT16</p:item></p:datatype>"
    "<p:default><p:item>{d}</p:item></p:default>"
    "<p:access><p:item>RW</p:item></p:access>"
    "<p:writeOrder><p:item>1</p:item></p:writeOrder>"
    "<p:comment><p:item>Generated parameter {i:05d}</p:item></p:comment>"
    "</p:blockParameterMember>"
)


def main(argv):
    options = dict(zip(argv[3::2], argv[4::2]))
    if len(argv) < 3 or len(argv) % 2 == 0 or not set(options) <= {"--model", "--sections"}:
        sys.stderr.write(__doc__)
        return 2
    count = int(argv[1])
    model = options.get("--model", "DM1")
    sections = int(options.get("--sections", "0"))
    with open(BASE, encoding="utf-8") as f:
        text = f.read()
    if model != "DM1":
        text = text.replace("<p:item>DM1</p:item>", "<p:item>%s</p:item>" % model)
        text = text.replace("dm1.ico", model.lower() + ".ico").replace("dm1.png", model.lower() + ".png")
    part = ['<p:blockParameter label="Parameters">']
    part.extend(MEMBER.format(i=i, d=i % 1000) for i in range(1, count + 1))
    part.append("</p:blockParameter>")
    anchor = "</p:block>"
    if anchor not in text:
        sys.stderr.write("the base file has no block section\n")
        return 1
    if sections:
        start = text.index("<p:block ")
        end = text.index(anchor, start) + len(anchor)
        block = text[start:end]
        copies = [block.replace('<p:block label="BlockSection">', '<p:block label="Block%05d">' % i, 1)
                  for i in range(1, sections + 1)]
        text = text[:end] + "".join(copies) + text[end:]
    text = text.replace(anchor, "".join(part) + anchor, 1)
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

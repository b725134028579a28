#!/usr/bin/env python3
"""Source rules the compiler cannot enforce for us.

g++ 12 destroys a lambda temporary inside a co_await operand twice: a lambda there may capture
only `this` or by reference. A condition that must own something goes into a named local first:

    auto landed = engine::WaitUntil([flag] { return *flag; });
    co_await landed;
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
folders = ["engine", "framework", "ads", "resources", "kit", "goodssort", "tugwick", "startup", "debug", "app", "tests", "bench"]
lambda_capture = re.compile(r"\[([^\[\]]*)\]\s*(?:\(|\{|mutable)")
failed = False
for folder in folders:
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        text = re.sub(r"//[^\n]*", "", text)
        for m in re.finditer(r"\bco_await\b(?!\s*\()([^;]*);", text):
            for cap in lambda_capture.finditer(m.group(1)):
                items = [c.strip() for c in cap.group(1).split(",") if c.strip()]
                if all(c == "this" or c.startswith("&") for c in items):
                    continue
                line = text.count("\n", 0, m.start()) + 1
                print(f"{path}:{line}: a lambda capturing by value inside co_await; hold the awaiter in a named local")
                failed = True
sys.exit(1 if failed else 0)

#!/usr/bin/env python3
"""Source rules the compiler cannot enforce for us.

g++ 12 destroys a lambda temporary inside a co_await operand twice: a lambda there may capture
only `this` or by reference. A condition that must own something goes into a named local first:

    auto landed = engine::WaitUntil([flag] { return *flag; });
    co_await landed;

Above the engine, the preference store is reached only through the framework's stored values
(framework/pref_data.h): no other file there includes the store's header or names the store.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
folders = ["engine", "framework", "ads", "resources", "kit", "goodssort", "tugwick", "startup", "debug", "app", "tests", "bench"]
lambda_capture = re.compile(r"\[([^\[\]]*)\]\s*(?:\(|\{|mutable)")
store_folders = ["framework", "ads", "resources", "kit", "goodssort", "tugwick", "startup", "debug", "app"]
store_door = {"framework/pref_data.h", "framework/pref_data.cpp"}
store_use = re.compile(r'#\s*include\s*"engine/(?:\w+/)*prefs\.h"|\bPreferenceStore\b|\bprefs\(\)')
failed = False
for folder in folders:
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        text = re.sub(r"//[^\n]*", "", text)
        relative = path.relative_to(root).as_posix()
        if folder in store_folders and relative not in store_door:
            for m in store_use.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                print(f"{path}:{line}: '{m.group(0)}': reach the preference store through framework/pref_data.h")
                failed = True
        for m in re.finditer(r"\bco_await\b(?!\s*\()([^;]*);", text):
            for cap in lambda_capture.finditer(m.group(1)):
                items = [c.strip() for c in cap.group(1).split(",") if c.strip()]
                if all(c == "this" or c.startswith("&") for c in items):
                    continue
                line = text.count("\n", 0, m.start()) + 1
                print(f"{path}:{line}: a lambda capturing by value inside co_await; hold the awaiter in a named local")
                failed = True
sys.exit(1 if failed else 0)

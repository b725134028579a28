#!/usr/bin/env python3
"""The layering check passes a tree that keeps to its graph and to the floors inside a game, and names
every include that does not."""
import json
import pathlib
import subprocess
import sys
import tempfile

check = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"
graph = {
    "core": {"dir": "engine/core", "deps": []},
    "scene": {"dir": "engine/scene", "deps": ["core"]},
    "gamea": {"dir": "gamea", "deps": ["scene"]},
    "gameb": {"dir": "gameb", "deps": ["scene"]},
    "test_gamea": {"dir": "tests/gamea", "deps": ["gamea"]},
    "tugwick": {"dir": "tugwick", "deps": ["scene"]},
}
clean = {
    "engine/core/log.h": "",
    "engine/scene/world.h": '#include "engine/core/log.h"\n',
    "gamea/board.h": '#include "engine/scene/world.h"\n#include <vector>\n#include "missing/generated.h"\n',
    "gamea/board.cpp": '#include "board.h"\n',
    "gameb/hooks.h": '#include "engine/core/log.h"\n',
    "tests/gamea/board_test.cpp": '#include "gamea/board.h"\n#include "engine/core/log.h"\n',
    # A game on floors: each includes its own floor and those below.
    "tugwick/data/config.h": '#include "engine/scene/world.h"\n',
    "tugwick/level/hook.h": '#include "tugwick/data/config.h"\n#include "tugwick/level/skin/ground.h"\n',
    "tugwick/level/skin/ground.h": '#include "tugwick/data/config.h"\n',
    "tugwick/ui/panel.cpp": '#include "tugwick/level/hook.h"\n#include "tugwick/level/skin/ground.h"\n',
    "tugwick/register.cpp": '#include "tugwick/ui/panel.h"\n#include "tugwick/data/config.h"\n',
    "tugwick/ui/panel.h": "",
    "tugwick/register.h": "",
}
cases = [  # (file, text, the message expected)
    ("engine/core/clock.cpp", '// a clock\n\n  #  include "engine/scene/world.h"\n',
     'engine/core/clock.cpp:3: core does not link scene, so may not include "engine/scene/world.h"'),
    ("gameb/hooks.cpp", '#include "gamea/board.h"\n', 'gameb/hooks.cpp:1: gameb does not link gamea'),
    ("tests/gamea/other_test.cpp", '#include "gameb/hooks.h"\n', "tests/gamea/other_test.cpp:1: test_gamea does not link gameb"),
    ("loose/tool.cpp", '#include "engine/core/log.h"\n', "loose/tool.cpp:1: belongs to no module"),
    ("tugwick/data/config.h", '#include "engine/scene/world.h"\n#include "tugwick/level/hook.h"\n',
     'tugwick/data/config.h:2: data of tugwick is below level, so may not include "tugwick/level/hook.h"'),
    ("tugwick/level/skin/ground.h", '#include "tugwick/ui/panel.h"\n',
     'tugwick/level/skin/ground.h:1: level of tugwick is below ui, so may not include "tugwick/ui/panel.h"'),
    ("tugwick/ui/panel.h", '#include "tugwick/register.h"\n', "tugwick/ui/panel.h:1: ui of tugwick is below the root"),
    ("tugwick/misc/helper.cpp", '#include "tugwick/data/config.h"\n', "tugwick/misc/helper.cpp: the folder is no floor of tugwick"),
]


def run(files):
    with tempfile.TemporaryDirectory() as d:
        root = pathlib.Path(d)
        for rel, text in files.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text)
        (root / "modules.json").write_text(json.dumps(graph))
        r = subprocess.run([sys.executable, str(check), str(root), str(root / "modules.json")], capture_output=True, text=True)
        return r.returncode, r.stdout


failed = False
code, out = run(clean)
if code != 0:
    print(f"a clean tree failed:\n{out}")
    failed = True
for rel, text, expected in cases:
    code, out = run({**clean, rel: text})
    if code != 1 or expected not in out:
        print(f"{rel}: expected exit 1 and {expected!r}, got {code}:\n{out}")
        failed = True
print("1 passed, 0 failed" if not failed else "layering check test failed")
sys.exit(1 if failed else 0)

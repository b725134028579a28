#!/usr/bin/env python3
"""Runs bench_kit's generator and uniqueness benchmarks once and prints, per difficulty, our rate,
qqwing's rate and how many times faster ours is.

    python3 bench/sudoku_vs_qqwing.py build-bench/bin/bench_kit
"""
import json
import subprocess
import sys

binary = sys.argv[1] if len(sys.argv) > 1 else "build-bench/bin/bench_kit"
out = subprocess.run([binary, "--benchmark_format=json", "--benchmark_filter=^BM_(Generate|Qqwing_Generate|UniquenessTest|Qqwing_CountSolutions)/"],
                     check=True, capture_output=True, text=True).stdout
rates = {}
for b in json.loads(out)["benchmarks"]:
    if b.get("error_occurred"):
        sys.exit(f"{b['name']}: {b.get('error_message')}")
    family, difficulty = b["name"].split("/")[:2]  # BM_Generate/difficulty:0/iterations:50/...
    rates[f"{family}/{difficulty}"] = b["items_per_second"]

names = ["primary (qqwing simple)", "skilled (qqwing easy)", "expert (qqwing intermediate)", "master (qqwing expert)"]
for title, ours, theirs in [("puzzles generated per second", "BM_Generate", "BM_Qqwing_Generate"),
                            ("uniqueness tests per second", "BM_UniquenessTest", "BM_Qqwing_CountSolutions")]:
    print(title)
    for d, name in enumerate(names):
        a, b = rates[f"{ours}/difficulty:{d}"], rates[f"{theirs}/difficulty:{d}"]
        print(f"  {name:30} ours {a:12.1f}  qqwing {b:10.1f}  ratio {a / b:8.1f}")

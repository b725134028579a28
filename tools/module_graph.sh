#!/usr/bin/env bash
# Draws the module graph CMake links into docs/modules.svg (Graphviz), libraries only.
# Usage: tools/module_graph.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$build/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_EXTERNAL_LIBS OFF)
set(GRAPHVIZ_EXECUTABLES OFF)
set(GRAPHVIZ_GENERATE_PER_TARGET OFF)
set(GRAPHVIZ_GENERATE_DEPENDERS OFF)
set(GRAPHVIZ_GRAPH_NAME "modules")
OPTIONS
(cd "$build" && cmake --graphviz="$tmp/modules.dot" . > /dev/null)
# No legend box; top to bottom in layer order: the app's libraries above, the engine's core below.
python3 - "$tmp/modules.dot" <<'PY'
import re, sys
p = sys.argv[1]
s = open(p).read()
s = re.sub(r"subgraph clusterLegend \{.*?\n\}\n", "", s, flags=re.S)
open(p, "w").write(s)
PY
sed -i 's/^digraph "modules" {/digraph "modules" {\n  rankdir=TB; node [fontname="sans-serif", fontsize=11];/' "$tmp/modules.dot"
dot -Tsvg "$tmp/modules.dot" -o docs/modules.svg
echo "docs/modules.svg written"

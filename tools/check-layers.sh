#!/usr/bin/env bash
# Holds the includes of src/ to tools/layers.txt: each #include "..." must be
# of the including file's own folder or one its rows allow, every folder must
# have a row, an include allowed as "going" must still be there, and no folders
# may include each other round in a cycle, neither src/'s folders nor the
# folders below them.
# Usage: tools/check-layers.sh [SOURCE TREE, .]
set -euo pipefail
root=${1:-.}
table=$root/tools/layers.txt
[ -f "$table" ] || { echo "check-layers: no $table" >&2; exit 2; }
table=${table#./}

# FILE INCLUDED, one a line, paths below src/; a file without includes as FILE alone.
includes() {
  local file
  (cd "$root/src" && find . -name '*.h' -o -name '*.cpp') | sed 's|^\./||' | sort | while read -r file; do
    echo "$file"
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$root/src/$file" |
      while read -r included; do echo "$file $included"; done
  done
}

includes | awk -v table="$table" -v src="$root/src" '
# The folder of a path below src/ with its slash ("console/"), "" for main.cpp.
function folder(path, d) {
  d = path
  return sub(/\/[^\/]*$/, "", d) ? d "/" : ""
}
# A folder of src/ itself, for the coarser cycle check.
function top(path, d) {
  d = path
  return sub(/\/.*$/, "", d) ? d "/" : path
}
function matches(pattern, path) {
  if (pattern == path) return 1
  if (pattern ~ /\/\.\.\.$/) return index(path, substr(pattern, 1, length(pattern) - 3)) == 1
  if (pattern ~ /\/$/) return folder(path) == pattern
  return 0
}
# The row of keys that allows the include from file to included, or 0.
function allowing(file, included, going, r, t) {
  for (r = 1; r <= rows; r++) {
    if (rowGoing[r] != going || !matches(rowKey[r], file)) continue
    for (t = 1; t <= rowCount[r]; t++)
      if (matches(rowTarget[r, t], included)) return r
  }
  return 0
}
function fail(message) {
  if (message in told) return
  told[message] = 1
  print "check-layers: " message > "/dev/stderr"
  failed = 1
}
# Depth-first search for a cycle from node; prints the first one found.
function visit(graph, node, path, next_, i) {
  state[graph, node] = 1
  for (i = 1; i <= edgeCount[graph, node]; i++) {
    next_ = edge[graph, node, i]
    if (state[graph, next_] == 1) {
      fail("a cycle of folders: " substr(path, index(path, next_ " ->")) " -> " next_)
      return 1
    }
    if (state[graph, next_] == 0 && visit(graph, next_, path " -> " next_)) return 1
  }
  state[graph, node] = 2
  return 0
}
function addEdge(graph, from, to) {
  if (from == to || (graph, from, to) in known) return
  known[graph, from, to] = 1
  edge[graph, from, ++edgeCount[graph, from]] = to
  if (!((graph, from) in isNode)) { isNode[graph, from] = 1; nodes[graph, ++nodeCount[graph]] = from }
  if (!((graph, to) in isNode)) { isNode[graph, to] = 1; nodes[graph, ++nodeCount[graph]] = to }
}

BEGIN {
  while ((getline line < table) > 0) {
    sub(/#.*/, "", line)
    n = split(line, field, " ")
    if (n == 0) continue
    going = field[1] == "going"
    first = going ? 2 : 1
    if (n < first + 1) { fail(table ": a row without what it may include: " line); continue }
    rows++
    rowGoing[rows] = going
    rowKey[rows] = field[first]
    rowCount[rows] = 0
    if (!going) hasRow[field[first]] = 1
    for (i = first + 1; i <= n; i++)
      if (field[i] != "-") rowTarget[rows, ++rowCount[rows]] = field[i]
  }
  close(table)
}

{
  file = $1
  where = folder(file)
  if (!((where == "" ? file : where) in hasRow)) fail(table " has no row for src/" (where == "" ? file : where))
  if (NF < 2) next
  included = $2
  seen++
  if ((getline probe < (src "/" included)) < 0) {
    fail("src/" file " includes " included ", which is not in src/")
    next
  }
  close(src "/" included)
  if (folder(included) == where) next
  if (allowing(file, included, 0)) {
    addEdge("folders", where == "" ? file : where, folder(included))
    addEdge("src/", top(file), top(included))
    next
  }
  r = allowing(file, included, 1)
  if (r) { used[r] = 1; goingUses++; next }
  fail("src/" file " includes " included ", which " (where == "" ? file : where) " may not know (" table ")")
}

END {
  for (r = 1; r <= rows; r++)
    if (rowGoing[r] && !used[r])
      fail(table ": nothing in " rowKey[r] " includes what its going row allows any more; delete the row")
  for (g = 1; g <= 2; g++) {
    graph = g == 1 ? "src/" : "folders"
    for (i = 1; i <= nodeCount[graph]; i++)
      if (state[graph, nodes[graph, i]] == 0 && visit(graph, nodes[graph, i], nodes[graph, i])) break
  }
  if (failed) exit 1
  printf "check-layers: %d includes of src/ as %s allows, no cycle of folders", seen, table
  if (goingUses) printf "; %d include still going", goingUses
  printf "\n"
}'

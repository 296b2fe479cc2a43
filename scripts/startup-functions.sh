#!/usr/bin/env bash
# Lists the functions of pwqdesigner that its start runs, up to 5 s after
# its window shows, into designer/shell/qt/startup-functions.txt, which the
# optimised link puts at the front of the program's code. Run it after a
# change to what the start does; it needs valgrind, which the build does not.
#   startup-functions.sh [build folder, build/rel unless given]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/rel}
program=$(realpath "$build/designer/shell/pwqdesigner")
list=designer/shell/qt/startup-functions.txt
command -v valgrind >/dev/null || { echo "startup-functions.sh needs valgrind" >&2; exit 1; }
[ -x "$program" ] || { echo "no $program: build it first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A user's folders where the designer ran before: no tutorial at its start.
mkdir -p "$work"/config/pathwise "$work"/state "$work"/cache "$work"/run
chmod 700 "$work"/run
printf '%s\n' '[HKEY_CURRENT_USER]' '[HKEY_CURRENT_USER\SOFTWARE]' \
  '[HKEY_CURRENT_USER\SOFTWARE\Velmora Corporation]' \
  '[HKEY_CURRENT_USER\SOFTWARE\Velmora Corporation\pwqDesigner]' 'NoGSRun=1' 'RegistryDataSet=1' \
  >"$work"/config/pathwise/registry

cat >"$work/run.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
work=$1 program=$2
HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache \
  XDG_RUNTIME_DIR=$work/run valgrind -q --tool=callgrind --dump-instr=yes \
  --callgrind-out-file="$work/profile" "$program" >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 3000); do
  xdotool search --onlyvisible --name "Open Pathwise Project File" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 5
# What runs after this point (the end) is not the start's.
callgrind_control -i off "$pid" >/dev/null
callgrind_control -d "$pid" >/dev/null
kill "$pid"
wait "$pid" || true
EOF
chmod +x "$work/run.sh"
scripts/with-display.sh "$work/run.sh" "$work" "$program"

# The instructions run, by address within the program, named by the
# functions (and aliases) that hold them.
nm -S --defined-only "$program" >"$work/symbols"
nm -S -C --defined-only "$program" >"$work/demangled"
python3 - "$work" "$program" "$list" <<'EOF'
import bisect, collections, glob, re, sys
work, program, out = sys.argv[1:4]
# Valgrind may not name the program's mapping ("???"): its addresses are
# then the loaded ones, which the functions it names set apart from the
# program's own (the difference most of them give).
addresses, objects, firsts = {}, {}, []
for name in glob.glob(work + "/profile.*"):
    current, address, function = None, 0, None
    for line in open(name):
        m = re.match(r"(c?ob)=\((\d+)\)\s*(.*)", line)
        if m:
            if m.group(3): objects[m.group(2)] = m.group(3)
            if m.group(1) == "ob": current = objects.get(m.group(2))
            continue
        m = re.match(r"fn=\((\d+)\)\s*(.*)", line)
        if m:
            function = m.group(2) or None
            continue
        token = line.split(None, 1)[0] if line.strip() else ""
        if token.startswith("0x"): address = int(token, 16)
        elif token[:1] == "+": address += int(token[1:])
        elif token[:1] == "-" and token[1:].isdigit(): address -= int(token[1:])
        elif token != "*": continue
        if current in (program, "???"):
            addresses.setdefault(current, set()).add(address)
            if function and current == "???": firsts.append((function, address))
            function = None
symbols, demangled = {}, {}
for line, readable in zip(open(work + "/symbols"), open(work + "/demangled")):
    f = line.split()
    if len(f) == 4 and f[2] in "tTwW":
        symbols.setdefault(int(f[0], 16), []).append((int(f[1], 16), f[3]))
        demangled.setdefault(readable.split(None, 3)[3].rstrip("\n"), set()).add(int(f[0], 16))
starts = sorted(symbols)
votes = collections.Counter(a - s for name, a in firsts for s in demangled.get(name, ()))
shift = {program: 0, "???": votes.most_common(1)[0][0] if votes else 0}
names = set()
for a in (a - shift[o] for o, held in addresses.items() for a in held):
    i = bisect.bisect_right(starts, a) - 1
    if i < 0: continue
    held = [n for size, n in symbols[starts[i]] if a < starts[i] + size]
    names.update(n[: -len(".localalias")] if n.endswith(".localalias") else n for n in held)
if len(names) < 100: sys.exit("the profile holds %d functions: the start did not run" % len(names))
with open(out, "w") as f:
    f.write("# The functions pwqdesigner's start runs, written by scripts/startup-functions.sh.\n")
    f.write("\n".join(sorted(names)) + "\n")
print("%d functions into %s" % (len(names), out))
EOF

#!/usr/bin/env bash
# Tries the README's two commands as a new user would: in a fresh Debian 12 (bookworm) minbase chroot,
# on a clean clone of this checkout (committed files only) with ../shared beside it, and nothing else.
# The only network used is the host's Debian mirror: debootstrap and apt reach it, ./run.sh installs the
# packages through it, and ./test.sh then runs with no network at all.
# Not part of CI: it needs root and takes about 20 minutes.
#
#   scripts/pristine-check.sh [FOLDER]    (default /var/tmp/springline-pristine; replaced if it holds an
#                                          earlier check's chroot, kept afterwards for a look inside)
# SPRINGLINE_JOBS (default 6) caps the build jobs inside the chroot.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:-/var/tmp/springline-pristine}
jobs=${SPRINGLINE_JOBS:-6}
suite=bookworm
marker=.springline-pristine-chroot

say() { echo "pristine-check: $*"; }
fail() {
    echo "pristine-check: $*" >&2
    exit 1
}

((EUID == 0)) || fail "needs root for debootstrap, mount and chroot (try: sudo $0 $*)"
[[ -d "$source_dir/.git" || -f "$source_dir/.git" ]] || fail "$source_dir is not a git checkout"
[[ "$target" == /* ]] || target="$PWD/$target"
target=${target%/}
[[ -n "$target" && "$target" != / ]] || fail "refusing to use / as the chroot"

# Entries of the host's apt sources, one "URI suite" a line, for the given suite.
host_sources() {
    local wanted=$1
    local files=()
    [[ -f /etc/apt/sources.list ]] && files+=(/etc/apt/sources.list)
    for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] && files+=("$file")
    done
    ((${#files[@]})) || return 0
    awk -v wanted="$wanted" '
        FNR == 1 { flush(); deb822 = (FILENAME ~ /\.sources$/) }
        function flush() {
            if (types ~ /(^| )deb( |$)/ && enabled != "no" && (" " suites " ") ~ (" " wanted " "))
                { split(uris, u, " "); print u[1] }
            types = ""; uris = ""; suites = ""; enabled = ""
        }
        deb822 && /^[ \t]*$/ { flush(); next }
        deb822 && /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
        deb822 && /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
        deb822 && /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
        deb822 && /^Enabled:/ { sub(/^Enabled:[ \t]*/, ""); enabled = tolower($0) }
        !deb822 && $1 == "deb" {
            n = 2
            if ($n ~ /^\[/) { while ($n !~ /\]$/) n++; n++ }
            if ($(n + 1) == wanted) print $n
        }
        END { flush() }
    ' "${files[@]}" | head -n 1
}

mirror=$(host_sources "$suite")
mirror=${mirror:-http://deb.debian.org/debian}
security=$(host_sources "$suite-security")
security=${security:-http://deb.debian.org/debian-security}

if ! command -v debootstrap >/dev/null 2>&1; then
    say "installing debootstrap on the host"
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap ||
        { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap; } ||
        fail "could not install debootstrap"
fi

commit=$(git -C "$source_dir" rev-parse HEAD)
if [[ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]]; then
    say "note: uncommitted changes in $source_dir are not tried"
fi

mounted_under() { findmnt -rn -o TARGET | awk -v root="$target" 'index($0, root "/") == 1 || $0 == root'; }

if [[ -e "$target" ]] && [[ -n "$(ls -A "$target")" ]]; then
    [[ -f "$target/$marker" ]] || fail "$target is not empty and not an earlier check's chroot; give another folder"
    [[ -z "$(mounted_under)" ]] || fail "something is still mounted under $target; unmount it first"
    say "removing the earlier chroot in $target"
    rm -rf --one-file-system "$target"
fi
mkdir -p "$target"
touch "$target/$marker"

mounts=()
step_group=0
cleanup() {
    local index
    if ((step_group)); then
        kill -TERM -- "-$step_group" 2>/dev/null || true
        wait "$step_group" 2>/dev/null || true
        step_group=0
    fi
    for ((index = ${#mounts[@]} - 1; index >= 0; index--)); do
        umount "${mounts[index]}" 2>/dev/null || umount -l "${mounts[index]}" || true
    done
    mounts=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mount_in() {
    mkdir -p "$target$2"
    mount "${@:3}" "$1" "$target$2"
    mounts+=("$target$2")
}

elapsed() { echo "$(($(date +%s) - $1)) s"; }
started=$(date +%s)

say "debootstrap $suite (minbase) from $mirror into $target"
step=$(date +%s)
debootstrap --variant=minbase "$suite" "$target" "$mirror" >"$target.debootstrap.log" 2>&1 ||
    fail "debootstrap failed; see $target.debootstrap.log"
debootstrap_time=$(elapsed "$step")
say "debootstrap done in $debootstrap_time"

# The chroot reads the same mirror as the host, the way the host does (proxy, date checks).
cat >"$target/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy) ' \
    >"$target/etc/apt/apt.conf.d/99host-mirror" || true
cp -L /etc/resolv.conf "$target/etc/resolv.conf"

# Committed files only: a clone of this checkout's HEAD when the check started, and ../shared beside it.
git clone --quiet --no-checkout "$source_dir" "$target/work/springline"
git -C "$target/work/springline" checkout --quiet --detach "$commit"
if [[ -d "$source_dir/../shared" ]]; then
    cp -a "$source_dir/../shared" "$target/work/shared"
else
    say "note: no ../shared beside $source_dir"
fi
say "trying commit $(git -C "$source_dir" log -1 --format='%h %s' "$commit")"

mount_in proc /proc -t proc
mount_in sysfs /sys -t sysfs
mount_in /dev /dev --bind
mount_in devpts /dev/pts -t devpts -o newinstance,ptmxmode=0666
mount_in tmpfs /dev/shm -t tmpfs -o mode=1777

# Runs a command line in the project's clone inside the chroot, with a clean environment; any words before
# -- wrap the chroot call (the network switch).
in_chroot() {
    local wrapper=()
    while [[ "$1" != "--" ]]; do
        wrapper+=("$1")
        shift
    done
    # A process group of its own, waited for in the background: an interrupt then reaches this script at
    # once (a foreground child that handles Ctrl-C itself would leave the script carrying on), and the
    # clean-up stops the whole group before unmounting.
    setsid "${wrapper[@]}" chroot "$target" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin SPRINGLINE_JOBS="$jobs" \
        /bin/bash -c "cd /work/springline && $2" </dev/null &
    step_group=$!
    local status=0
    wait "$step_group" || status=$?
    step_group=0
    return "$status"
}

results=()
verdict=0
record() {
    local name=$1 status=$2 time=$3
    if ((status == 0)); then
        results+=("PASS  $name  ($time)")
    else
        results+=("FAIL  $name  (exit $status, $time)")
        verdict=1
    fi
}

run_log="$target.run.log"
test_log="$target.test.log"

say "running ./run.sh --headless --frames 60 --report (log: $run_log)"
step=$(date +%s)
status=0
in_chroot -- './run.sh --headless --frames 60 --report' >"$run_log.out" 2>"$run_log" || status=$?
report=$(cat "$run_log.out")
cat "$run_log.out" >>"$run_log" && rm -f "$run_log.out"
if ((status == 0)) && [[ "$report" != "{"*"\"frames\":60"* ]]; then
    say "./run.sh exited 0 but its report is not the expected JSON line: $report"
    status=1
fi
record "./run.sh --headless --frames 60 --report" "$status" "$(elapsed "$step")"
((status == 0)) && say "report: $report" || tail -n 30 "$run_log"

# No network for the tests: they must need nothing beyond what is installed.
no_network=()
network_note="with the host's network (unshare or ip missing on the host)"
if command -v unshare >/dev/null 2>&1 && command -v ip >/dev/null 2>&1; then
    no_network=(unshare --net sh -c 'ip link set lo up && exec "$@"' no-network)
    network_note="with no network but loopback"
fi
say "running CI=true ./test.sh $network_note (log: $test_log)"
step=$(date +%s)
status=0
in_chroot "${no_network[@]}" -- 'CI=true ./test.sh' >"$test_log" 2>&1 || status=$?
record "CI=true ./test.sh" "$status" "$(elapsed "$step")"
((status == 0)) || tail -n 40 "$test_log"
grep -E '^(==|[0-9]+% tests passed|Total Test time)' "$test_log" | sed 's/^/  test.sh: /' || true

echo
say "Debian $suite minbase, mirror $mirror, commit ${commit:0:12}, debootstrap $debootstrap_time, total $(elapsed "$started")"
for line in "${results[@]}"; do
    echo "  $line"
done
exit "$verdict"

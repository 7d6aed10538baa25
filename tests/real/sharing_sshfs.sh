#!/usr/bin/env bash
# Two PCs that reach one shared folder through two FUSE mounts: a private sshd on 127.0.0.1
# (started here, stopped at the end or after two minutes at most) serves a folder that sshfs
# mounts twice, once with default options (which keep sizes and pages for a while) and once
# with dir_cache=no. Two real windows, one per mount, press 追加 at the same time 20 times each:
# every add is in the file once, numbers unique. Record locks do not pass between the mounts;
# the lock file made only when absent does.
# A machine without FUSE, sshd or sshfs fails this check with the reason.
# Usage: sharing_sshfs.sh ZORVEL_SHARING_WINDOW [COUNT]
set -u
driver=$1
count=${2:-20}
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/work.sh"
mounted=()
# The mounts and the server go before the work folder.
unmount() {
    for m in "${mounted[@]}"; do fusermount3 -u "$m" 2>/dev/null || fusermount -u "$m" 2>/dev/null; done
    [ -f "$work/sshd.pid" ] && kill "$(cat "$work/sshd.pid")" 2>/dev/null
    cleanup
}
trap unmount EXIT
sshd=$(command -v sshd || echo /usr/sbin/sshd)
[ -x "$sshd" ] || fail "sshd is not installed (Debian: openssh-server)"
command -v sshfs >/dev/null || fail "sshfs is not installed (Debian: sshfs)"
[ -r /dev/fuse ] && [ -w /dev/fuse ] || fail "/dev/fuse cannot be opened: no FUSE here"
command -v iconv >/dev/null || fail "iconv is not installed"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

mkdir -p "$work/served" "$work/m1" "$work/m2" "$work/A/data" "$work/B/data" "$work/keys"
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/host" || fail "no host key"
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/user" || fail "no user key"
cp "$work/keys/user.pub" "$work/keys/authorized_keys"
chmod 600 "$work/keys/authorized_keys"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat >"$work/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $work/keys/host
AuthorizedKeysFile $work/keys/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
PidFile $work/sshd.pid
Subsystem sftp internal-sftp
CONF
[ "$(id -u)" = 0 ] && mkdir -p /run/sshd
# Bounded: the server ends by itself after two minutes.
timeout 120 "$sshd" -D -f "$work/sshd_config" -E "$work/sshd.log" &
pids+=($!)
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done
options="port=$port,IdentityFile=$work/keys/user,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes"
remote="$(id -un)@127.0.0.1:$work/served"
timeout 20 sshfs -o "$options" "$remote" "$work/m1" || fail "sshfs cannot mount: $(tail -3 "$work/sshd.log")"
mounted+=("$work/m1")
timeout 20 sshfs -o "$options,dir_cache=no" "$remote" "$work/m2" || fail "sshfs cannot mount a second time"
mounted+=("$work/m2")

header='No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,連名１,連名２,連名３'
printf '%s\r\n' "$header" | iconv -f UTF-8 -t CP932 >"$work/served/Roster.csv"
ln -s "$work/m1/Roster.csv" "$work/A/data/Data.csv"
ln -s "$work/m2/Roster.csv" "$work/B/data/Data.csv"

timeout 90 "$driver" "$work/A" A "$count" - - first together >"$work/A.out" 2>&1 &
a=$!
timeout 90 "$driver" "$work/B" B "$count" - - first together >"$work/B.out" 2>&1 &
b=$!
ok=0
wait "$a" || ok=1
wait "$b" || ok=1
cat "$work/A.out" "$work/B.out" | grep -v "XDG_RUNTIME_DIR\|propagateSizeHints"
[ "$ok" = 0 ] || fail "a window failed"

check_adds "$work/served/Roster.csv" "$count" A B
ls -a "$work/served" | grep -q '\.zorvel-' && fail "temporary files left: $(ls -a "$work/served")"
echo "passed: $((2 * count)) entries through two sshfs mounts, every add once, numbers unique"

# Three windows (two on the default mount, one on the other) take turns: each turn adds an
# entry, updates it and, every second turn, deletes the one added the turn before.
turns=6
printf '%s\r\n' "$header" | iconv -f UTF-8 -t CP932 >"$work/served/Roster.csv"
mkdir -p "$work/C/data"
ln -s "$work/m1/Roster.csv" "$work/C/data/Data.csv"
mkfifo "$work/toA" "$work/toB" "$work/toC"
# Each opens its turn-in pipe for reading first, then its turn-out pipe for writing.
timeout 90 "$driver" "$work/A" A "$turns" "$work/toA" "$work/toB" first turns >"$work/A.out" 2>&1 &
a=$!
timeout 90 "$driver" "$work/B" B "$turns" "$work/toB" "$work/toC" second turns >"$work/B.out" 2>&1 &
b=$!
timeout 90 "$driver" "$work/C" C "$turns" "$work/toC" "$work/toA" second turns >"$work/C.out" 2>&1 &
c=$!
pids=("$a" "$b" "$c")
ok=0
for p in "$a" "$b" "$c"; do wait "$p" || ok=1; done
pids=()
grep -h "turns,\|unexpected box" "$work/A.out" "$work/B.out" "$work/C.out"
[ "$ok" = 0 ] || { cat "$work/A.out"; fail "a window failed in turns"; }
lines=$(iconv -f CP932 -t UTF-8 "$work/served/Roster.csv" | tr -d '\r' | tail -n +2)
for w in A B C; do
    for t in $(seq 1 "$turns"); do
        n=$(printf '%s\n' "$lines" | awk -F, -v k="$w-$t" -v r="u-$w-$t" '$3 == k && $17 == r' | wc -l)
        want=$((t % 2 == 0 ? 1 : 0))
        [ "$n" = "$want" ] || fail "$w-$t (remark u-$w-$t) is $n times in the file, expected $want"
    done
done
total=$(printf '%s\n' "$lines" | grep -c .)
[ "$total" = $((3 * turns / 2)) ] || fail "$total entries in the file, expected $((3 * turns / 2))"
echo "passed: three windows in turns through two sshfs mounts, every add, update and delete in the file"

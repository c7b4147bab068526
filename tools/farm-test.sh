#!/usr/bin/env bash
# The farm checks: starts a one-node Slurm cluster from nothing (tools/slurm-cluster.sh), runs
# inkline-farm on it and checks what a user relies on: a farm render is byte for byte a local
# one; a task cancelled mid-chunk is finished by resume; a task killed with SIGKILL is run again
# by the engine; chunks of one frame; SIGTERM while a frame is written leaves no staged file.
# Each check waits for chosen points (a frame on disk, a task's state) by polling with a
# deadline. The daemons are stopped and the scratch folder removed at the end, whatever
# happened. Usage: tools/farm-test.sh [BUILD_DIR] (default build/dev). Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}

if [ "$(id -u)" -ne 0 ]; then
    echo "farm checks skipped: they start a Slurm cluster's daemons, which needs root"
    exit 0
fi
farm=$(realpath "$build/inkline-farm")
render=$(realpath "$build/inkline-render")
scene=$(realpath examples/turntable.ma)

scratch=$(mktemp -d /tmp/inkline-farm-test.XXXXXX)
cleanup() {
    tools/slurm-cluster.sh stop "$scratch/cluster" || true
    rm -rf "$scratch"
}
trap cleanup EXIT
export SLURM_CONF="$scratch/cluster/slurm.conf"
export INKLINE_FARM_JOBS="$scratch/jobs"
mkdir -p "$scratch/cluster"
tools/slurm-cluster.sh start "$scratch/cluster"

# Each check prints one PASS or FAIL line, with the seconds it took.
pass() { echo "PASS: $1 [$((SECONDS - began)) s]"; }
fail() { echo "FAIL: $1 [$((SECONDS - began)) s]"; }

# Polls a condition (a command) every 50 ms until it holds; false after SECONDS.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# Whether a job (or array task "ID_N") has ended, as the engine sees it.
job_ended() {
    local state
    state=$(squeue -h -t all -j "$1" -o %T 2>/dev/null | sort -u)
    [ -n "$state" ] && ! grep -qE 'PENDING|RUNNING|CONFIGURING|COMPLETING|REQUEUED' <<<"$state"
}

job_folder() { cat "$INKLINE_FARM_JOBS/slurm-$1"; }
check_id() { sed -n 's/^check //p' "$(job_folder "$1")/job.farm"; }

# Waits for a job's check to end and gives its verdict.
verdict_of() {
    local check
    check=$(check_id "$1")
    wait_for 90 job_ended "$check" || {
        echo "the check job $check did not end"
        return
    }
    cat "$(job_folder "$1")/verdict" 2>/dev/null || echo "no verdict"
}

# The pid of the render that writes into a folder, once there is one: of the renders running,
# the one whose output pattern is in that folder.
render_pid() {
    local pid
    for pid in $(pgrep -x inkline-render); do
        if { tr '\0' '\n' <"/proc/$pid/cmdline"; } 2>/dev/null | grep -qxF -- "$1/t.####.png"; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

# The frames of a farm folder are those of a local folder, byte for byte.
same_frames() {
    local farm=$1 local=$2 path
    [ -n "$(compgen -G "$farm/t.[0-9]*.png")" ] || return 1
    for path in "$farm"/t.[0-9]*.png; do
        cmp -s "$path" "$local/${path##*/}" || return 1
    done
}

submit() { "$farm" submit "$@" "$scene" 2>"$scratch/submit.err" | tail -n 1; }

staged_files() { compgen -G "$1/.*.png.*" >/dev/null; }

check_identity() {
    local began=$SECONDS job verdict
    mkdir -p "$scratch/local"
    "$render" -s 1 -e 12 -x 160 -y 120 -o "$scratch/local/t.####.png" "$scene" >/dev/null 2>&1
    job=$(submit -s 1 -e 12 --chunk 3 -c 2 -x 160 -y 120 -o "$scratch/farm/t.####.png")
    verdict=$(verdict_of "$job")
    if [[ $verdict == complete:* ]] && same_frames "$scratch/farm" "$scratch/local"; then
        pass "a farm render of 4 chunks is the local render, byte for byte ($verdict)"
    else
        fail "farm render against local render: verdict \"$verdict\""
    fi
    # Chunks of one frame: every frame written under its number.
    began=$SECONDS
    job=$(submit -s 1 -e 4 --chunk 1 -x 160 -y 120 -o "$scratch/single/t.####.png")
    verdict=$(verdict_of "$job")
    if [[ $verdict == complete:* ]] && same_frames "$scratch/single" "$scratch/local"; then
        pass "chunks of one frame write every frame ($verdict)"
    else
        fail "chunks of one frame: verdict \"$verdict\", files: $(ls "$scratch/single" | tr '\n' ' ')"
    fi
}

# Whether a process is stopped.
stopped() { [[ $(ps -o stat= -p "$1" 2>/dev/null) == T* ]]; }

# The pid of the render writing into a folder once it has stopped itself while staging the
# picture a test named (INKLINE_TEST_HOLD_WRITING and its ".hold" file, which the render takes
# away): the test acts at that point instead of racing the write.
held_render() {
    local folder=$1 picture=$2 pid
    wait_for 90 test ! -e "$picture.hold" || return 1
    pid=$(render_pid "$folder") || return 1
    wait_for 30 stopped "$pid" || return 1
    echo "$pid"
}

# Submits 8 frames in one task whose render holds while it writes the second, with six still
# to come; gives the job's id and the render's pid.
submit_held() {
    local folder=$1 job pid
    mkdir -p "$folder" && touch "$folder/t.0002.png.hold"
    job=$(export INKLINE_TEST_HOLD_WRITING="$folder/t.0002.png"
        submit -s 1 -e 8 --chunk 8 -x 640 -y 480 -o "$folder/t.####.png")
    pid=$(held_render "$folder" "$folder/t.0002.png") && [ ! -e "$folder/t.0008.png" ] &&
        echo "$job $pid"
}

# A task cancelled mid-chunk: the check finds its frames missing, resume renders them.
check_cancel() {
    local began=$SECONDS held job first second
    if ! held=$(submit_held "$scratch/cancel"); then
        fail "cancel and resume: the task was not caught mid-chunk"
        return
    fi
    job=${held% *}
    scancel "${job}_1"
    first=$(verdict_of "$job")
    "$farm" resume "$job" >/dev/null
    second=$(verdict_of "$job")
    if [[ $first == incomplete:* && $second == complete:* ]]; then
        pass "a task cancelled mid-chunk is finished by resume ($first, then $second)"
    else
        fail "cancel and resume: verdicts \"$first\", then \"$second\""
    fi
}

# A task killed with SIGKILL mid-chunk: the engine runs it again, which finishes the chunk.
check_kill() {
    local began=$SECONDS held job verdict attempts killed
    if ! held=$(submit_held "$scratch/kill"); then
        fail "SIGKILL and requeue: the task was not caught mid-chunk"
        return
    fi
    job=${held% *}
    killed=$SECONDS
    kill -KILL "${held#* }"
    verdict=$(verdict_of "$job")
    attempts=$(sed -n 's/^attempts //p' "$(job_folder "$job")/chunk-1.state")
    if [[ $verdict == complete:* && $attempts == 2 ]]; then
        pass "a task killed with SIGKILL is run again by the engine ($verdict, $attempts attempts, checked $((SECONDS - killed)) s after the kill)"
    else
        fail "SIGKILL and requeue: verdict \"$verdict\", $attempts attempt(s)"
    fi
}

# SIGTERM while a frame's picture is being written: nothing staged is left behind, so the
# check finds nothing to sweep. The render holds itself while its staged file is open.
check_term() {
    local began=$SECONDS job pid="" verdict log
    mkdir -p "$scratch/term" && touch "$scratch/term/t.0001.png.hold"
    job=$(export INKLINE_TEST_HOLD_WRITING="$scratch/term/t.0001.png"
        submit -s 1 -e 2 --chunk 2 -x 320 -y 240 -o "$scratch/term/t.####.png")
    if ! pid=$(held_render "$scratch/term" "$scratch/term/t.0001.png") ||
        ! staged_files "$scratch/term"; then
        fail "SIGTERM while writing: the render was not held while writing"
        return
    fi
    kill -TERM "$pid"
    kill -CONT "$pid"
    verdict=$(verdict_of "$job")
    log="$(job_folder "$job")/check.log"
    if ! grep -q "staged leftover" "$log" && [[ $verdict == complete:* ]]; then
        pass "SIGTERM while a frame is written leaves no staged file ($verdict after the retry)"
    else
        fail "SIGTERM while writing: verdict \"$verdict\"; $(grep "staged leftover" "$log" | head -n 1)"
    fi
}

# The checks run side by side, each on its own frames; the node has the cores for them.
started=$SECONDS
checks=(check_identity check_cancel check_kill check_term)
for name in "${checks[@]}"; do
    "$name" >"$scratch/$name.out" 2>&1 &
done
wait
for name in "${checks[@]}"; do cat "$scratch/$name.out"; done
passed=$(cat "$scratch"/check_*.out | grep -c '^PASS' || true)
failed=$(cat "$scratch"/check_*.out | grep -c '^FAIL' || true)
echo "farm checks took $((SECONDS - started)) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

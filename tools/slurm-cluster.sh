#!/usr/bin/env bash
# A one-node Slurm cluster for trying and testing inkline-farm, made from nothing in a folder of
# its own, run as root:
#   tools/slurm-cluster.sh start DIR   installs slurm-wlm and munge if missing, writes DIR/slurm.conf
#                                      and a munge key, starts munged, slurmctld and slurmd and
#                                      waits until the node takes jobs
#   tools/slurm-cluster.sh stop DIR    stops those daemons by the pids they wrote in DIR
# Then `export SLURM_CONF=DIR/slurm.conf` points sbatch, squeue and the rest at the cluster.
# The daemons are started directly, not through systemd, so it works in a container too; ports
# are INKLINE_SLURM_PORT and the one after it (default 26817), away from a real cluster's.
set -euo pipefail

usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || usage
action=$1
dir=$2

daemons=(slurmd slurmctld munged)

stop_cluster() {
    local name pid
    for name in "${daemons[@]}"; do
        [ -f "$dir/$name.pid" ] || continue
        pid=$(cat "$dir/$name.pid")
        # Only a pid that still runs that daemon: a stale file must not stop someone else's.
        if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ]; then
            kill "$pid" 2>/dev/null || true
            for _ in $(seq 100); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.05
            done
            kill -9 "$pid" 2>/dev/null || true
        fi
        rm -f "$dir/$name.pid"
    done
}

install_missing() {
    local missing=() package
    for package in slurm-wlm munge; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # The packages' own services are not started here: this script starts its daemons itself.
    apt-get install -y -q --no-install-recommends "${missing[@]}"
}

write_config() {
    local host cpus memory port
    host=$(hostname -s)
    cpus=$(nproc)
    memory=$(($(awk '/MemTotal/ {print $2}' /proc/meminfo) / 1024 / 2))
    port=${INKLINE_SLURM_PORT:-26817}
    cat >"$dir/slurm.conf" <<EOF
ClusterName=inkline
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
# A requeued task waits as long as a job credential lives; the shortest keeps retries quick.
AuthInfo=socket=$dir/munge.socket,cred_expire=5
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/affinity
SelectType=select/cons_tres
SelectTypeParameters=CR_Core_Memory
DefMemPerCPU=256
SchedulerType=sched/builtin
# The main scheduling pass also starts a retried task once its wait is over: every second.
SchedulerParameters=batch_sched_delay=0,sched_interval=1
# The render's interrupted status: the engine retries such a task.
RequeueExit=130
KillWait=5
MinJobAge=600
ReturnToService=2
MpiDefault=none
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/none
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cpus RealMemory=$memory State=UNKNOWN
PartitionName=inkline Nodes=$host Default=YES MaxTime=INFINITE State=UP
EOF
}

start_cluster() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "$0: the cluster's daemons run as root; run this as root" >&2
        exit 1
    fi
    install_missing
    mkdir -p "$dir/state" "$dir/spool"
    chmod 700 "$dir"
    write_config
    rm -f "$dir/munge.key"
    mungekey --create --keyfile="$dir/munge.key"
    chmod 600 "$dir/munge.key"
    # A failed start leaves nothing running.
    trap 'stop_cluster' ERR
    munged --key-file="$dir/munge.key" --socket="$dir/munge.socket" \
        --pid-file="$dir/munged.pid" --log-file="$dir/munged.log" \
        --seed-file="$dir/munged.seed" --force
    export SLURM_CONF="$dir/slurm.conf"
    slurmctld -i -f "$SLURM_CONF"
    slurmd -f "$SLURM_CONF"
    local state=""
    for _ in $(seq 200); do
        state=$(sinfo -h -o '%T' 2>/dev/null || true)
        [ "$state" = "idle" ] && break
        sleep 0.05
    done
    if [ "$state" != "idle" ]; then
        echo "$0: the node did not come up (state: ${state:-none}); see $dir/*.log" >&2
        stop_cluster
        exit 1
    fi
    trap - ERR
}

case "$action" in
    start) start_cluster ;;
    stop) stop_cluster ;;
    *) usage ;;
esac

"""A bench script run again in a private mount namespace of its own, where
its mounts are seen by nothing outside it and all go with it."""
import json
import os
import sys

MARKER = "WIN98CD_BENCH_MOUNT_NAMESPACE"


def in_private_mount_namespace(output):
    """True once inside one. Outside, as root, runs the script again inside
    one, with the same arguments, and does not return; for another user,
    writes an empty result to output and returns False."""
    if os.environ.get(MARKER):
        return True
    script = os.path.abspath(sys.argv[0])
    if os.geteuid() != 0:
        print(f"{os.path.basename(script)}: not measured: mounts in a private mount namespace need root",
              file=sys.stderr)
        with open(output, "w") as out:
            json.dump({}, out)
        return False
    os.environ[MARKER] = "1"
    os.execvp("unshare", ["unshare", "--mount", "--propagation", "private", sys.executable, script, *sys.argv[1:]])

# Installing Debian packages from the scripts (source it): only what is missing, and waiting, with a
# message, while another package manager (an unattended upgrade, another build's install) holds the
# dpkg or package-list lock, instead of failing at once.
#   install_missing PACKAGE...       (root or sudo; apt-get update first when something is missing)
#   apt_get ARGS...                  one apt-get command with that wait (REEFBITE_APT_WAIT seconds, 900)

apt_get() {
  local sudo="" err waited=0 limit=${REEFBITE_APT_WAIT:-900} status
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  err=$(mktemp)
  while true; do
    status=0
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "$@" >&2 2>"$err" || status=$?
    if [ $status -eq 0 ]; then cat "$err" >&2; rm -f "$err"; return 0; fi
    # apt-get names the lock it could not take ("Could not get lock /var/lib/dpkg/lock-frontend. It
    # is held by process 1234 (apt-get)"); any other failure is reported as it is.
    if ! grep -q -E "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock" "$err" ||
       [ "$waited" -ge "$limit" ]; then
      cat "$err" >&2
      [ "$waited" -ge "$limit" ] && echo "apt-get: the package lock was still held after ${limit} s; giving up" >&2
      rm -f "$err"
      return $status
    fi
    if [ "$waited" -eq 0 ]; then
      echo "Another package manager holds the package lock ($(grep -o -m1 -E 'held by process [0-9]+( \([^)]*\))?' "$err" || echo "$(grep -m1 -i lock "$err")")): waiting for it (up to ${limit} s)" >&2
    fi
    sleep 3
    waited=$((waited + 3))
  done
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

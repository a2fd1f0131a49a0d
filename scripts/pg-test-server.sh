#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL server for the tests: a new cluster in a temporary
# folder, listening only on a Unix socket in that folder, run as a non-root user.
#   pg-test-server.sh start <state-folder> [durable|synced]
#                                            writes <state-folder>/postgres.env (host, port, user:
#                                            the program's login, which owns the databases it makes
#                                            and is no superuser, as a hotel's; superuser: the
#                                            server's own, for what only a superuser may do)
#                                            or, when no server can start, postgres.unavailable;
#                                            "durable": commits survive a halt (else they may not);
#                                            "synced": each commit is on disk before it returns, as
#                                            on a production server (fsync, synchronous commit and
#                                            full-page writes on), for benchmarks
#   pg-test-server.sh stop  <state-folder>
#   pg-test-server.sh halt  <state-folder>   stops the server at once (as a crash would), keeping it
#   pg-test-server.sh resume <state-folder>  starts the halted server again on the same socket
#   pg-test-server.sh open <state-folder> <cluster-folder>
#                                            a server on the cluster kept in <cluster-folder> (made
#                                            there on first use); stop shuts it down and keeps it
set -u
action=${1:?start or stop}
state=${2:?state folder}
mkdir -p "$state"
env_file="$state/postgres.env"
why_file="$state/postgres.unavailable"
dir_file="$state/postgres.dir"

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

unavailable() {
  echo "$1" > "$why_file"
  echo "*** PostgreSQL test server NOT started: $1"
  echo "*** The PostgreSQL variants of the database tests will be skipped."
  exit 0
}

stop_server() {
  [ -f "$dir_file" ] || return 0
  local dir; dir=$(cat "$dir_file")
  local bin; bin=$(server_bin)
  if [ -f "$state/postgres.kept" ]; then
    [ -n "$bin" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1
    rm -f "$dir_file" "$env_file" "$state/postgres.kept"
    return 0
  fi
  if [ -n "$bin" ] && [ -d "$dir/data" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1
  fi
  rm -rf "$dir"
  rm -f "$dir_file" "$env_file"
}

# The server's programs: $HOTEL_PG_BIN when set (a folder without them makes every start fail,
# as the judge's tests want), else the newest installed.
server_bin() {
  if [ -n "${HOTEL_PG_BIN:-}" ]; then echo "$HOTEL_PG_BIN"; else ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1; fi
}

run_server() {
  local bin=$1 dir=$2 port=$3
  # A halted server keeps the commits it has written out; a quick one may lose the last ones.
  local writes="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
  [ -f "$state/postgres.durable" ] && writes="-c fsync=off -c synchronous_commit=on -c full_page_writes=off"
  [ -f "$state/postgres.synced" ] && writes="-c fsync=on -c synchronous_commit=on -c full_page_writes=on"
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port $writes -c max_connections=200" \
    start >/dev/null 2>&1
}

# The program's login: it may make databases (each test makes its own) and owns them, and is no
# superuser.
owner=hotel
add_owner() {
  local bin=$1 dir=$2 port=$3 user=$4
  as_owner "$bin/psql" -X -q -h "$dir" -p "$port" -U "$user" -d postgres -v ON_ERROR_STOP=1 -c \
    "DO \$\$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '$owner') THEN CREATE ROLE $owner LOGIN CREATEDB NOSUPERUSER; END IF; END \$\$" \
    >"$dir/owner.log" 2>&1
}

# A kept cluster's databases that another login made (before the program had a login of its own)
# are dropped: the program could not read them, and what it keeps there is made anew.
drop_others() {
  local bin=$1 dir=$2 port=$3 user=$4 name
  for name in $(as_owner "$bin/psql" -X -q -At -h "$dir" -p "$port" -U "$user" -d postgres -c \
      "SELECT datname FROM pg_database WHERE NOT datistemplate AND datname <> 'postgres' AND pg_get_userbyid(datdba) <> '$owner'"); do
    as_owner "$bin/psql" -X -q -h "$dir" -p "$port" -U "$user" -d postgres -c "DROP DATABASE \"$name\" WITH (FORCE)" >/dev/null 2>&1
  done
}

write_env() {
  printf 'host=%s\nport=%s\nuser=%s\nsuperuser=%s\n' "$1" "$2" "$owner" "$3" > "$env_file"
}

case "$action" in
halt)
  [ -f "$dir_file" ] || { echo "no server to halt" >&2; exit 1; }
  dir=$(cat "$dir_file")
  as_owner "$(server_bin)/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1
  ;;
resume)
  [ -f "$dir_file" ] && [ -f "$env_file" ] || { echo "no server to resume" >&2; exit 1; }
  dir=$(cat "$dir_file")
  port=$(sed -n 's/^port=//p' "$env_file")
  run_server "$(server_bin)" "$dir" "$port"
  ;;
start)
  stop_server
  rm -f "$why_file" "$state/postgres.durable" "$state/postgres.synced"
  case "${3:-}" in
  durable) touch "$state/postgres.durable" ;;
  synced) touch "$state/postgres.synced" ;;
  esac
  bin=$(server_bin)
  [ -n "$bin" ] && [ -x "$bin/initdb" ] || unavailable "PostgreSQL is not installed (run scripts/install-deps.sh)"
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    unavailable "running as root and there is no 'postgres' user to run the server"
  fi
  dir=$(mktemp -d /tmp/hotel-pg.XXXXXX)
  chmod 755 "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  echo "$dir" > "$dir_file"
  port=$(( 20000 + RANDOM % 20000 ))
  user=$(if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi)
  as_owner "$bin/initdb" -D "$dir/data" -U "$user" -E UTF8 --locale=C -A trust >"$dir/initdb.log" 2>&1 \
    || unavailable "initdb failed: $(tail -n 3 "$dir/initdb.log" | tr '\n' ' ')"
  run_server "$bin" "$dir" "$port" \
    || unavailable "the server did not start: $(tail -n 3 "$dir/server.log" 2>/dev/null | tr '\n' ' ')"
  add_owner "$bin" "$dir" "$port" "$user" \
    || unavailable "the program's login could not be made: $(tail -n 3 "$dir/owner.log" | tr '\n' ' ')"
  write_env "$dir" "$port" "$user"
  echo "PostgreSQL test server running on socket $dir, port $port"
  ;;
open)
  stop_server
  rm -f "$why_file" "$state/postgres.durable" "$state/postgres.synced"
  dir=${3:?cluster folder}
  bin=$(server_bin)
  [ -n "$bin" ] && [ -x "$bin/initdb" ] || unavailable "PostgreSQL is not installed (run scripts/install-deps.sh)"
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    unavailable "running as root and there is no 'postgres' user to run the server"
  fi
  mkdir -p "$dir" && chmod 755 "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  echo "$dir" > "$dir_file"
  touch "$state/postgres.kept"
  user=$(if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi)
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    rm -rf "$dir/data"
    as_owner "$bin/initdb" -D "$dir/data" -U "$user" -E UTF8 --locale=C -A trust >"$dir/initdb.log" 2>&1 \
      || unavailable "initdb failed: $(tail -n 3 "$dir/initdb.log" | tr '\n' ' ')"
  fi
  port=$(( 20000 + RANDOM % 20000 ))
  run_server "$bin" "$dir" "$port" \
    || unavailable "the server did not start: $(tail -n 3 "$dir/server.log" 2>/dev/null | tr '\n' ' ')"
  add_owner "$bin" "$dir" "$port" "$user" \
    || unavailable "the program's login could not be made: $(tail -n 3 "$dir/owner.log" | tr '\n' ' ')"
  drop_others "$bin" "$dir" "$port" "$user"
  write_env "$dir" "$port" "$user"
  echo "PostgreSQL server running on the cluster kept in $dir, port $port"
  ;;
stop)
  stop_server
  echo "PostgreSQL test server stopped"
  ;;
*)
  echo "usage: $0 start|stop|halt|resume <state-folder>, or open <state-folder> <cluster-folder>" >&2
  exit 2
  ;;
esac

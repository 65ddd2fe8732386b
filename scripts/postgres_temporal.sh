#!/usr/bin/env bash
# A throw-away PostgreSQL server for the test run, on loopback only.
#   scripts/postgres_temporal.sh start DIR PORT   creates and starts it; prints the connection string
#   scripts/postgres_temporal.sh stop DIR         stops it and removes DIR
# As root the server runs as the postgres user, since PostgreSQL refuses to run as root.
set -euo pipefail
accion=$1 dir=$2
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$pgbin" ] || { echo "PostgreSQL no está instalado" >&2; exit 3; }
como=()
if [ "$(id -u)" -eq 0 ]; then como=(runuser -u postgres --); fi
case "$accion" in
start)
  puerto=$3
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  "${como[@]}" "$pgbin/initdb" -D "$dir/datos" -A trust -U tarifas -E UTF8 --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  "${como[@]}" "$pgbin/pg_ctl" -D "$dir/datos" -l "$dir/servidor.log" -w -t 60 \
    -o "-h 127.0.0.1 -p $puerto -k $dir -F -c max_connections=200" start >/dev/null \
    || { cat "$dir/servidor.log" >&2; exit 1; }
  echo "postgresql://tarifas:tarifas@127.0.0.1:$puerto/postgres"
  ;;
stop)
  [ -d "$dir/datos" ] && "${como[@]}" "$pgbin/pg_ctl" -D "$dir/datos" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
esac

#!/usr/bin/env bash
# A throw-away PostgreSQL server for the test run, on loopback only.
#   scripts/postgres_temporal.sh start DIR [PORT]   creates and starts it in DIR (on a free port
#                                                  when none is given); prints the connection
#                                                  string of its account "tarifas"
#   scripts/postgres_temporal.sh stop DIR          stops it and removes DIR
# As root the server runs as the postgres user, since PostgreSQL refuses to run as root; DIR's
# parent directories must then let that user through.
set -euo pipefail
accion=$1 dir=$2
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$pgbin" ] || { echo "PostgreSQL no está instalado" >&2; exit 3; }
como=()
if [ "$(id -u)" -eq 0 ]; then como=(runuser -u postgres --); fi

# A port that nothing on loopback answers on.
puerto_libre() {
  local p
  for _ in $(seq 20); do
    p=$((20000 + RANDOM % 30000))
    (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return; }
  done
  echo "No hay un puerto libre en 127.0.0.1" >&2
  exit 1
}

case "$accion" in
start)
  puerto=${3:-$(puerto_libre)}
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$dir"
    "${como[@]}" test -w "$dir" ||
      { echo "El usuario postgres no llega a $dir: sus directorios padre deben dejarle pasar (chmod o+x)" >&2; exit 1; }
  fi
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
*)
  echo "Uso: $0 start DIR [PUERTO] | stop DIR" >&2
  exit 2
  ;;
esac

#!/usr/bin/env bash
# Runs each of the six sample programs on its sample task with tarnwell-run,
# prints the report and what the sample shows, and compares the report with
# the one kept beside the task (SAMPLES/T/report.txt), and the exit status
# with what that report says (0 all accepted, 1 not): exit status 1, naming
# the tasks, when one differs.
#   scripts/check-samples.sh BIN [SAMPLES]   BIN: the tester folder (build/bin)
set -euo pipefail
bin=$(cd "$1" && pwd)
samples=$(cd "${2:-$(dirname "$0")/../samples}" && pwd)

# What each sample shows. Three sample programs break their task's rule on
# purpose, so that a run ends with verdicts other than "Ok!", as a real
# jury's would (samples/README.md has the table).
declare -A shows=(
  [money]="все тесты верны: сумма из значений, каждое не больше двух раз"
  [nnum]="тесты 7 и 9 не проходят нарочно: программа раскладывает число на цифры с наибольшего множителя (для 24 даёт 46, а не 38)"
  [max]="тесты 5 и 6 не проходят нарочно: начальные значения -1 и 1 участвуют в поиске (для 3 и -2 даёт 1 -2)"
  [simsum]="все тесты верны: сложение числа с перевёрнутым до палиндрома"
  [cable]="тест 8 не проходит нарочно: двоичный поиск не пробует длину 2147483647"
  [crossout]="все тесты верны: трёхзначные числа из вычеркнутых цифр"
)

differ=()
for task in money nnum max simsum cable crossout; do
  echo "== $task.prm: task-$task — ${shows[$task]}"
  expected="$samples/$task/report.txt"
  set +e
  report=$(cd "$bin" && ./tarnwell-run "$task.prm" "./task-$task")
  status=$?
  set -e
  printf '%s\n' "$report"
  # 0 when every test is accepted, 1 when some test is not, as the report
  # says below its first line (the program and the task).
  want=0
  tail -n +2 "$expected" | grep -qv -e 'Ok!' -e '^Сумма баллов' && want=1
  if [ "$report" != "$(cat "$expected")" ] || [ "$status" -ne "$want" ]; then
    echo "!! $task: отчёт или код завершения ($status, ожидался $want) не совпадает с $expected" >&2
    diff <(printf '%s\n' "$report") "$expected" >&2 || true
    differ+=("$task")
  fi
  echo
done

if [ ${#differ[@]} -gt 0 ]; then
  echo "Демонстрация не удалась: отчёты задач ${differ[*]} отличаются от ожидаемых" >&2
  exit 1
fi
echo "Все шесть отчётов совпадают с ожидаемыми (samples/*/report.txt);" \
  "тесты, которые не проходят, не проходят нарочно."

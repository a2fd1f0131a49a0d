# The suite's judge (bench/run_all): one table from the benchmarks' outputs, one file each, named
# by the benchmark (front_desk and front_desk_durable for bench_run_all): the front desk's table
# of bench_run_all as it stands (on each server it ran on), with the statements program/least its
# cases printed, and every line "<backend>: <what> <rows> rows, <verb> <ms> ms, bare SQL <ms> ms,
# ratio <r>, rounds <lowest>-<highest>[, covers 1 month][, bound <ms> ms]" of the others as a row
# of its own. Each ratio is the one the benchmark printed, beside the span of its rounds' ratios.
#
# Every row is judged: a ratio above 1.5, "night audit (5 steps)" above 2 s, or a row that covers
# one month (tagged ", covers 1 month" by its benchmark) above 1 s, on any backend, marks it; a
# row whose label says "1 month" untagged is marked too. A row its benchmark holds to a bound of
# its own (", bound <ms> ms": a narrow search, whose fixed cost of a fraction of a millisecond no
# ratio to its floor judges; `required` marks the rows that may be, " [bound]" after the label) is
# held to that bound in place of the ratio's 1.5: its op ms above the bound, or a bound above an
# operator's wait (100 ms), marks it; the table shows the bound. A bound on another row marks it.
# So is a row
#  - whose ratio is below 0.9, or whose every round's ratio is below 1 (its rounds' highest): a
#    floor slower than the program is no least SQL;
#  - whose ratio, op ms or bare ms is not a finite positive number as printed ("nan", "inf", 0);
#  - printed twice (on one backend);
#  - whose ratio lies outside its rounds' span, or whose op ms ÷ bare ms (the medians, each the
#    same round's place among its rounds) cannot lie within it as printed; or that gives no span;
#  - of the front desk that its table marks ("<- ...": the least SQL left other rows, a run did
#    not complete).
# The run fails as well, each said in a line after the table, on
#  - a row of `required` (the file bench/run_all_rows) missing, of the benchmarks in `benches`
#    and the backends `only` asks ("sqlite", "postgres" or every one) less those of `skip`
#    (backends '|' apart); with `rooms` set (e.g. "8,000"), a label's "2,000 rooms" is read so;
#  - every line of any output saying that something failed, in the one way every benchmark says
#    it (bench::sayFailure: "<backend>: FAILED: <what>: <why>": a floor that differs, read or left
#    other rows, a run or a read that failed, a server that could not be started, a history not
#    built, ...), or in any other case or form ("failed:", "Failed", "FAILED" without its colon,
#    "failure:", "fails:", "ERROR:", "error"), whatever the file "faults" says;
#  - each line of the file named "faults" (what bench/run_all saw fail: a benchmark's exit
#    status, a server it could not start).
# The exit status is 1 when anything failed.

function trim(s) {
    sub(/^ +/, "", s)
    sub(/ +$/, "", s)
    return s
}

function bench_of(file,    n, p) {
    n = split(file, p, "/")
    return p[n]
}

# The benchmark whose output `file` is.
function benchmark_of(file) {
    file = bench_of(file)
    return file ~ /^front_desk/ ? "bench_run_all" : file
}

# The columns `s` takes on a terminal: a UTF-8 character of three bytes (the Chinese) takes two.
function width(s,    rest) {
    rest = s
    return length(s) - int(gsub(/[\200-\277]/, "", rest) / 2)
}

function padded(s, columns,    n) {
    n = columns - width(s)
    return n > 0 ? s sprintf("%" n "s", "") : s
}

function failure(text) {
    failed[++failures] = text
}

# Whether `backend` is one the run asked for.
function asked(backend) {
    if (("|" skip "|") ~ ("[|] *" backend " *[|]"))
        return 0
    return only == "" || (only == "sqlite" && backend ~ /^SQLite/) || (only == "postgres" && backend ~ /^PostgreSQL/)
}

# Whether a benchmark's line says that something failed: a word of "fail" ("fail", "fails",
# "failed", "failing", "failure", "failures") or "error" ("error", "errors") in any case, with or
# without a colon after it (bench::sayFailure says "FAILED: ").
function says_fault(line) {
    return tolower(line) ~ /(^|[^a-z])(fail(s|ed|ing|ures?)?|errors?)([^a-z]|$)/
}

# Whether `text`, a figure as printed, is a finite number above 0.
function positive(text) {
    text = trim(text)
    return text ~ /^[0-9]*[.]?[0-9]+$/ && text + 0 > 0
}

# The rows the run must see: needed[label, backend] the benchmark, in the file's order.
function read_required(    line, bench, n, i, list, label, wanted, names) {
    n = split(benches, names, " ")
    for (i = 1; i <= n; ++i)
        wanted[names[i]] = 1
    while ((getline line < required) > 0) {
        if (line ~ /^#/ || line ~ /^ *$/)
            continue
        if (line ~ /^\[/) {
            bench = substr(line, 2, index(line, "]") - 2)
            nbackends = split(substr(line, index(line, "]") + 1), list, "|")
            for (i = 1; i <= nbackends; ++i)
                backends_of[i] = trim(list[i])
            continue
        }
        if (!(bench in wanted))
            continue
        label = trim(line)
        if (sub(/ +\[bound\]$/, "", label))
            may_bound[label] = 1
        if (rooms != "")
            gsub(/2,000 rooms/, rooms " rooms", label)
        for (i = 1; i <= nbackends; ++i) {
            if (!asked(backends_of[i]))
                continue
            needed[label, backends_of[i]] = bench
            order[++nneeded] = label SUBSEP backends_of[i]
        }
    }
    close(required)
}

# A row of the table, its op ms, bare ms and the ratio its benchmark printed (each as printed)
# and the span of its rounds' ratios ("<lowest>-<highest>", empty when none was printed); `month`
# when it covers one month. A row printed again keeps its first figures and is marked.
function keep(label, backend, op, bare, ratio, span, month, bound,    key, at, figures) {
    key = label SUBSEP backend
    if (key in op_ms) {
        twice[key] = 1
        return
    }
    figures = ""
    if (!positive(op))
        figures = joined(figures, "op ms " trim(op))
    if (!positive(bare))
        figures = joined(figures, "bare ms " trim(bare))
    if (!positive(ratio))
        figures = joined(figures, "ratio " trim(ratio))
    if (bound != "" && !positive(bound))
        figures = joined(figures, "bound " trim(bound))
    if (figures != "")
        not_figures[key] = figures " not a finite positive number"
    if (!(label in labelled))
        labelled[label] = ++nlabels
    at = labelled[label]
    keys[at, ++nkeys[at]] = key
    labels[key] = label
    backends[key] = backend
    op_ms[key] = op + 0
    bare_ms[key] = bare + 0
    ratios[key] = ratio + 0
    spans[key] = span
    months[key] = month
    if (bound != "")
        row_bounds[key] = bound + 0
}

function joined(why, more) {
    return why (why != "" && more != "" ? ", " : "") more
}

# Why the printed ratio of `key` cannot be its rounds' median, "" when it can: it lies outside
# their span, or the ratio of the printed medians (each rounded to 0.01 ms) cannot lie within it.
function span_fault(key,    bounds, lowest, highest, ratio, op, bare, least, most) {
    if (spans[key] !~ /^[0-9]+[.][0-9]+-[0-9]+[.][0-9]+$/)
        return "no span of its rounds' ratios"
    split(spans[key], bounds, "-")
    lowest = bounds[1] + 0
    highest = bounds[2] + 0
    ratio = ratios[key]
    if (lowest > highest || ratio < lowest - 1e-9 || ratio > highest + 1e-9)
        return sprintf("ratio %.2f outside its rounds' %s", ratio, spans[key])
    op = op_ms[key]
    bare = bare_ms[key]
    least = (op - 0.005) / (bare + 0.005)
    most = bare > 0.005 ? (op + 0.005) / (bare - 0.005) : -1
    if (least > highest + 0.005 + 1e-9 || (most >= 0 && most < lowest - 0.005 - 1e-9))
        return sprintf("op %.2f ms / bare %.2f ms outside its rounds' %s", op, bare, spans[key])
    return ""
}

# The highest of the rounds' ratios of `key` as printed, "" when it gives no span.
function highest_round(key,    bounds) {
    if (spans[key] !~ /^[0-9]+[.][0-9]+-[0-9]+[.][0-9]+$/)
        return ""
    split(spans[key], bounds, "-")
    return bounds[2] + 0
}

# Why the row of `key` fails, "" when it holds.
function fault(key,    why, limit) {
    why = ""
    if (key in not_figures)
        why = not_figures[key]
    if ((key in row_bounds) && !(labels[key] in may_bound)) {
        why = joined(why, "a bound on a row its ratio judges")
        if (ratios[key] > target_ratio)
            why = joined(why, sprintf("above %.1f", target_ratio))
    } else if (key in row_bounds) {
        if (row_bounds[key] > operator_wait_ms)
            why = joined(why, sprintf("its bound of %g ms above an operator's wait of %d ms", row_bounds[key], operator_wait_ms))
        else if (op_ms[key] > row_bounds[key])
            why = joined(why, sprintf("%.2f ms over its bound of %g ms", op_ms[key], row_bounds[key]))
    } else if (ratios[key] > target_ratio) {
        why = joined(why, sprintf("above %.1f", target_ratio))
    }
    limit = labels[key] == "night audit (5 steps)" ? audit_ms : months[key] ? month_ms : 0
    if (limit > 0 && op_ms[key] > limit)
        why = joined(why, sprintf("over %d ms", limit))
    if (!months[key] && labels[key] ~ /(^|[^0-9])1 month([^s]|$)/)
        why = joined(why, "says 1 month, not tagged as covering one month")
    why = joined(why, span_fault(key))
    if (ratios[key] < least_ratio && !(key in not_figures))
        why = joined(why, sprintf("below %.1f: a floor slower than the program is no least SQL", least_ratio))
    else if (highest_round(key) != "" && highest_round(key) < 1)
        why = joined(why, "slower than the program in every round: a floor slower than the program is no least SQL")
    if (key in twice)
        why = joined(why, "printed twice")
    if (key in marked && index(why, marked[key]) == 0)
        why = joined(why, marked[key])
    return why
}

BEGIN {
    target_ratio = 1.5
    # bench::kEqualWorkRatio: equal work wanders no further below 1.
    least_ratio = 0.9
    audit_ms = 2000
    # bench::kOperatorWaitMs: the most a row's own bound may be.
    operator_wait_ms = 100
    month_ms = 1000
    if (required != "")
        read_required()
}

# What bench/run_all saw fail.
bench_of(FILENAME) == "faults" {
    if ($0 !~ /^ *$/)
        failure($0)
    next
}

FNR == 1 {
    in_table = 0
    built_on = ""
    counted = ""
}

# Something that failed, said by a benchmark.
says_fault($0) {
    failure(benchmark_of(FILENAME) ": " trim($0))
    next
}

# The front desk's outputs (front_desk, front_desk_durable): the backend of the hotel built, the
# line "statements <program>/<least>" a case prints while it runs, kept for the operation whose
# "  <operation> done" follows, and the table after its heading, its columns two spaces apart,
# what marks a row after "  <- ".
bench_of(FILENAME) ~ /^front_desk/ {
    if ($0 ~ /^[^ ].*: hotel built in /) {
        built_on = substr($0, 1, index($0, ": hotel built in ") - 1)
        next
    }
    if ($0 ~ /^ *statements [0-9]+\/[0-9]+ *$/) {
        counted = trim($0)
        sub(/^statements /, "", counted)
        next
    }
    if (!in_table && $0 ~ /^  .* done$/) {
        done = trim($0)
        sub(/ done$/, "", done)
        if (counted != "")
            statements[done SUBSEP built_on] = counted
        counted = ""
        next
    }
    if ($1 == "operation" && $2 == "backend") {
        in_table = 1
        next
    }
    if (in_table) {
        row = $0
        mark = ""
        if ((at = index(row, "  <- ")) > 0) {
            mark = trim(substr(row, at + 5))
            row = substr(row, 1, at - 1)
        }
        n = split(row, cells, /  +/)
        if (n >= 5) {
            span = n >= 6 && cells[6] ~ /^ *[^ ]+-[^ ]+ *$/ ? trim(cells[6]) : ""
            key = trim(cells[1]) SUBSEP trim(cells[2])
            fresh = !(key in op_ms)
            keep(trim(cells[1]), trim(cells[2]), cells[3], cells[4], cells[5], span, 0, "")
            if (mark != "" && fresh)
                marked[key] = mark
            else if (mark != "")
                marked[key] = joined(marked[key], mark)
        }
        next
    }
    next
}

/ rows, .* ms, bare SQL .* ms, ratio / {
    line = $0
    bound = ""
    if (match(line, /, bound [^ ,]+ ms *$/)) {
        bound = substr(line, RSTART + 8)
        sub(/ ms *$/, "", bound)
        line = substr(line, 1, RSTART - 1)
    }
    month = sub(/, covers 1 month *$/, "", line)
    span = ""
    if (match(line, /, rounds [^ ,]+ *$/)) {
        span = trim(substr(line, RSTART + 9))
        line = substr(line, 1, RSTART - 1)
    }
    colon = index(line, ":")
    backend = trim(substr(line, 1, colon - 1))
    rest = substr(line, colon + 2)
    at = index(rest, " rows, ")
    what = substr(rest, 1, at - 1)
    sub(/ +-?[0-9]+$/, "", what)
    what = trim(what)
    timing = substr(rest, at + 7)
    split(timing, halves, " ms, bare SQL ")
    nop = split(halves[1], words, " ")
    op = words[nop]
    split(halves[2], words, " ")
    bare = words[1]
    ratio = line
    sub(/.*, ratio /, "", ratio)
    keep(what, backend, op, bare, ratio, span, month, bound)
}

END {
    columns = 42
    for (l = 1; l <= nlabels; ++l)
        for (k = 1; k <= nkeys[l]; ++k)
            if (width(labels[keys[l, k]]) > columns)
                columns = width(labels[keys[l, k]])
    printf "%s  %-18s  %9s  %9s  %6s  %11s  %10s  %s\n", padded("operation", columns), "backend", "op ms", "bare ms", "ratio", "rounds",
           "statements", "bound"
    for (l = 1; l <= nlabels; ++l)
    for (k = 1; k <= nkeys[l]; ++k) {
        key = keys[l, k]
        why = fault(key)
        line = sprintf("%s  %-18s  %9.2f  %9.2f  %6.2f  %11s  %10s  %s", padded(labels[key], columns), backends[key], op_ms[key],
                       bare_ms[key], ratios[key], spans[key] != "" ? spans[key] : "-", ((key in statements) ? statements[key] : ""),
                       (key in row_bounds) ? sprintf("%g ms", row_bounds[key]) : "")
        if (why != "")
            line = line "  <- " why
        sub(/ +$/, "", line)
        print line
        if (why != "")
            failure(sprintf("%s (%s): %s", labels[key], backends[key], why))
    }
    # The rows required and not seen: a benchmark's backend with none of its rows in one line.
    for (i = 1; i <= nneeded; ++i) {
        key = order[i]
        split(key, parts, SUBSEP)
        group = needed[key] SUBSEP parts[2]
        ++required_of[group]
        if (key in op_ms)
            ++seen_of[group]
    }
    for (i = 1; i <= nneeded; ++i) {
        key = order[i]
        if (key in op_ms)
            continue
        split(key, parts, SUBSEP)
        group = needed[key] SUBSEP parts[2]
        if (!(group in seen_of)) {
            if (!(group in told))
                failure(sprintf("%s: no row on %s (%d required)", needed[key], parts[2], required_of[group]))
            told[group] = 1
        } else {
            failure(sprintf("missing row: %s (%s), of %s", parts[1], parts[2], needed[key]))
        }
    }
    if (failures == 0) {
        print "Every row holds."
        exit 0
    }
    printf "%d failure%s:\n", failures, failures == 1 ? "" : "s"
    for (i = 1; i <= failures; ++i)
        print "    " failed[i]
    exit 1
}

# The suite's table (bench/run_all) from the benchmarks' outputs, one file each, named by the
# benchmark: the front desk's table of bench_run_all as it stands (on each server it ran on), with
# the statements program/least its cases printed, and every back-office line
# "<backend>: <what> <rows> rows, <verb> <ms> ms, bare SQL <ms> ms, ratio <r>" as a row of its
# own (each audit step, each report and each span), with the night audit's five steps also summed.
# Every row is judged: a ratio above 1.5, the night audit above 2 s or a month's report (a row
# "…, 1 month") above 1 s, on any backend, marks the row; the failures are listed again after
# the table and the exit status is 1 when there is any.

function trim(s) {
    sub(/^ +/, "", s)
    sub(/ +$/, "", s)
    return s
}

function bench_of(file,    n, p) {
    n = split(file, p, "/")
    return p[n]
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

# A row of the table; its ratio op ÷ bare unless `given` (the ratio the benchmark printed).
function keep(label, backend, op, bare, limit, given,    key, at) {
    key = label SUBSEP backend
    if (!(key in op_ms)) {
        if (!(label in labelled))
            labelled[label] = ++nlabels
        at = labelled[label]
        keys[at, ++nkeys[at]] = key
        labels[key] = label
        backends[key] = backend
    }
    op_ms[key] = op
    bare_ms[key] = bare
    limits[key] = limit
    ratios[key] = given != "" ? given : (bare > 0 ? op / bare : 0)
}

# Why the row of `key` fails, "" when it holds.
function fault(key,    why) {
    why = ""
    if (ratios[key] > target_ratio)
        why = sprintf("above %.1f", target_ratio)
    if (limits[key] > 0 && op_ms[key] > limits[key])
        why = why (why != "" ? ", " : "") sprintf("over %d ms", limits[key])
    return why
}

# The night audit's five steps summed, a row after them: kept at the hand-over or the file's end.
function keep_audit(    i) {
    for (i = 1; i <= naudited; ++i)
        keep("night audit (5 steps)", audited[i], audit_op[audited[i]], audit_bare[audited[i]], audit_ms)
    naudited = 0
    split("", audit_op)
    split("", audit_bare)
}

BEGIN {
    target_ratio = 1.5
    audit_ms = 2000
    month_ms = 1000
}

FNR == 1 {
    keep_audit()
}

# The front desk's outputs (front_desk, front_desk_durable): the backend of the hotel built, the
# line "statements <program>/<least>" a case prints while it runs, kept for the operation whose
# "  <operation> done" follows, and the table after its heading, its columns two spaces apart.
bench_of(FILENAME) ~ /^front_desk/ {
    if (FNR == 1) {
        in_table = 0
        built_on = ""
        counted = ""
    }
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
    if (in_table && split($0, cells, /  +/) >= 5)
        keep(trim(cells[1]), trim(cells[2]), cells[3] + 0, cells[4] + 0, 0, cells[5] + 0)
    next
}

/ rows, .* ms, bare SQL .* ms, ratio / {
    bench = bench_of(FILENAME)
    colon = index($0, ":")
    backend = trim(substr($0, 1, colon - 1))
    rest = substr($0, colon + 2)
    at = index(rest, " rows, ")
    what = substr(rest, 1, at - 1)
    sub(/ +-?[0-9]+$/, "", what)
    what = trim(what)
    timing = substr(rest, at + 7)
    split(timing, halves, " ms, bare SQL ")
    nop = split(halves[1], words, " ")
    op = words[nop] + 0
    split(halves[2], words, " ")
    bare = words[1] + 0
    # The ratio as the benchmark reckoned it, from its unrounded medians.
    given = $NF + 0

    if (bench == "bench_night_audit" && what !~ /^hand-over/) {
        keep("night audit: " what, backend, op, bare, 0, given)
        if (!(backend in audit_op))
            audited[++naudited] = backend
        audit_op[backend] += op
        audit_bare[backend] += bare
    } else {
        if (bench == "bench_night_audit")
            keep_audit()
        keep(what, backend, op, bare, what ~ /, 1 month$/ ? month_ms : 0, given)
    }
}

END {
    keep_audit()
    columns = 42
    for (l = 1; l <= nlabels; ++l)
        for (k = 1; k <= nkeys[l]; ++k)
            if (width(labels[keys[l, k]]) > columns)
                columns = width(labels[keys[l, k]])
    failures = 0
    printf "%s  %-18s  %9s  %9s  %6s  %10s\n", padded("operation", columns), "backend", "op ms", "bare ms", "ratio", "statements"
    for (l = 1; l <= nlabels; ++l)
    for (k = 1; k <= nkeys[l]; ++k) {
        key = keys[l, k]
        why = fault(key)
        line = sprintf("%s  %-18s  %9.2f  %9.2f  %6.2f  %10s", padded(labels[key], columns), backends[key], op_ms[key],
                       bare_ms[key], ratios[key], ((key in statements) ? statements[key] : ""))
        if (why != "")
            line = line "  <- " why
        sub(/ +$/, "", line)
        print line
        if (why != "")
            failed[++failures] = sprintf("%s (%s): %s", labels[key], backends[key], why)
    }
    if (failures == 0) {
        print "Every row holds."
        exit 0
    }
    printf "%d row%s failed:\n", failures, failures == 1 ? "" : "s"
    for (i = 1; i <= failures; ++i)
        print "    " failed[i]
    exit 1
}

# The suite's table (bench/run_all) from the benchmarks' outputs, one file each, named by the
# benchmark: the front desk's table of bench_run_all as it stands (on each server it ran on), with
# the statements program/least its cases printed, and from the back office's
# lines "<backend>: <what> <rows> rows, <verb> <ms> ms, bare SQL <ms> ms, ratio <r>" the rows the
# suite keeps: the night audit's five steps summed and the hand-over after them, the credit month
# end and a unit's sign bills settled, the stock summary over a year, and of each report group
# its slowest report.
# A ratio above 1.5, the night audit above 2 s or a month's report above 1 s on SQLite is marked;
# the exit status is 1 when anything is marked.

function trim(s) {
    sub(/^ +/, "", s)
    sub(/ +$/, "", s)
    return s
}

function bench_of(file,    n, p) {
    n = split(file, p, "/")
    return p[n]
}

# A row of the table; its ratio op ÷ bare unless `given` (the front desk's median of each round's ratio).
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

function add(label, backend, op, bare, limit,    key) {
    key = label SUBSEP backend
    if (key in op_ms)
        keep(label, backend, op_ms[key] + op, bare_ms[key] + bare, limit)
    else
        keep(label, backend, op, bare, limit)
}

# The slowest report of `group` on `backend` so far.
function heaviest(group, backend, what, op, bare, limit,    key) {
    key = group SUBSEP backend
    if (!(key in slowest) || op > slowest[key]) {
        slowest[key] = op
        keep(group, backend, op, bare, limit)
        names[group SUBSEP backend] = what
    }
}

function report_group(what) {
    if (what ~ /^nationality analysis/)
        return "guest flow and cash: nationality analysis"
    if (what ~ /^(room journal|per-room summary|revenue by|rate discount|complimentary rooms|occupancy|guest check-out summary|business income|operator performance)/)
        return "room revenue, income, occupancy: heaviest"
    if (what ~ /^(day's guest consumption|guest consumption summary|room consumption detail|room business credit)/)
        return "daily and credit reports: heaviest"
    if (what ~ /^(guest query|in-house list|deposit-short)/)
        return "guests and front-desk lists: heaviest"
    return ""
}

BEGIN {
    target_ratio = 1.5
    audit_ms = 2000
    month_ms = 1000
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

    if (backend == "SQLite" && what ~ /1 month/ && op > month_ms)
        slow_months[++nslow] = sprintf("%s (%s) %.2f ms", what, bench, op)

    if (bench == "bench_night_audit" && what ~ /^hand-over/)
        keep("hand-over", backend, op, bare, 0)
    else if (bench == "bench_night_audit")
        add("night audit (5 steps)", backend, op, bare, audit_ms)
    else if (bench == "bench_credit" && what ~ /^month-end close/)
        keep("credit month end, 200 units", backend, op, bare, 0)
    else if (bench == "bench_credit" && what ~ /^unit settlement/)
        keep("unit settles 500 sign bills", backend, op, bare, 0)
    else if (bench == "bench_stock_summary" && what ~ /^in\/out summary.*1 year/)
        keep("stock in/out summary, 1 year", backend, op, bare, 0)
    else if (bench == "bench_reports") {
        group = report_group(what)
        if (group != "")
            heaviest(group, backend, what, op, bare, what ~ /1 month/ && backend == "SQLite" ? month_ms : 0)
    }
}

END {
    marked = 0
    printf "%-42s  %-18s  %9s  %9s  %6s  %10s\n", "operation", "backend", "op ms", "bare ms", "ratio", "statements"
    for (l = 1; l <= nlabels; ++l)
    for (k = 1; k <= nkeys[l]; ++k) {
        key = keys[l, k]
        ratio = ratios[key]
        mark = ""
        if (ratio > target_ratio)
            mark = mark sprintf("  above %.1f", target_ratio)
        if (limits[key] > 0 && op_ms[key] > limits[key])
            mark = mark sprintf("  over %d ms", limits[key])
        if (mark != "")
            marked = 1
        printf "%-42s  %-18s  %9.2f  %9.2f  %6.2f  %10s%s\n", labels[key], backends[key], op_ms[key], bare_ms[key], ratio,
               ((key in statements) ? statements[key] : ""), mark
        if (key in names)
            printf "    (%s)\n", names[key]
    }
    for (i = 1; i <= nslow; ++i) {
        if (i == 1)
            print "A month's report over 1 s on SQLite:"
        print "    " slow_months[i]
        marked = 1
    }
    exit marked
}

-- Consumption bill lines of the cash points, one row per line, written once when a bill is
-- settled and never changed. A bill is the lines of one dh (yyMMdd, the cash point's number,
-- a running number 0001..9999). jzfs: '1' cash, '2' charged to the room account, '3' stored-value
-- card. je is the line's amount as charged (the bill's total is their sum); rq is the PC clock
-- when the line was added; syd the cash point's name, syy the operator, xfxmid the u_xfxmb item.
CREATE TABLE u_xfsyb (
    u_id @ID@,
    krbh VARCHAR(16),
    krxm VARCHAR(51),
    fjmc VARCHAR(61),
    xmmc VARCHAR(43),
    gg VARCHAR(37),
    dj NUMERIC(12,2),
    je NUMERIC(12,2),
    zk INTEGER,
    syy VARCHAR(20),
    rq TIMESTAMP(0),
    dh VARCHAR(20),
    jzfs VARCHAR(11),
    syd VARCHAR(37),
    sl NUMERIC(12,1),
    xfxmid INTEGER
);
GO
CREATE INDEX ix_u_xfsyb_dh ON u_xfsyb(dh);
GO
-- The next bill number reads the greatest number of a prefix (dh LIKE 'prefix%'): an index each
-- server can use for that.
-- only: sqlite
CREATE INDEX ix_u_xfsyb_dh_prefix ON u_xfsyb(dh COLLATE NOCASE);
GO
-- only: postgres
CREATE INDEX ix_u_xfsyb_dh_prefix ON u_xfsyb(dh varchar_pattern_ops);
GO
CREATE INDEX ix_u_xfsyb_krbh ON u_xfsyb(krbh);
GO
CREATE INDEX ix_u_xfsyb_rq ON u_xfsyb(rq);
GO

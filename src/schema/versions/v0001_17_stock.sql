-- Stock on hand, one row per goods item (xfxmid) and warehouse (ckmc); the other columns are
-- copies from the receipt line that created the row.
CREATE TABLE u_kcb (
    u_id @ID@,
    kh VARCHAR(20),
    spmc VARCHAR(42),
    cjf VARCHAR(15),
    xfxmid INTEGER,
    gg VARCHAR(10),
    cd VARCHAR(10),
    jxs VARCHAR(36),
    dw VARCHAR(10),
    jhrq TIMESTAMP(0),
    kc NUMERIC(12,2),
    gjsl INTEGER,
    ckmc VARCHAR(26)
);
GO
CREATE UNIQUE INDEX ix_u_kcb_xfxmid_ckmc ON u_kcb(xfxmid, ckmc);
GO
CREATE INDEX ix_u_kcb_ckmc ON u_kcb(ckmc);
GO

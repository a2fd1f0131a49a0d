-- The lines of the stock documents. u_rkb: goods brought into a warehouse (flag "rk" a receipt
-- from a supplier, "llth" a department's return); u_ckb: goods leaving one (flag "ck" an issue
-- to a department, "rkth" a return to the supplier); u_ckdbb: transfers between two warehouses;
-- u_bsb: the stock-take's corrections. Texts are as wide as the goods' and warehouses' texts
-- copied into them; quantities of stock and amounts keep two places.
CREATE TABLE u_rkb (
    u_id @ID@,
    rkdh VARCHAR(20),
    kh VARCHAR(20),
    spmc VARCHAR(42),
    gg VARCHAR(36),
    cd VARCHAR(16),
    jxs VARCHAR(36),
    sl INTEGER,
    dw VARCHAR(10),
    dj NUMERIC(12,2),
    cfck VARCHAR(26),
    jsr VARCHAR(20),
    jhrq TIMESTAMP(0),
    gjsl INTEGER,
    bz VARCHAR(50),
    xfxmid INTEGER,
    czr VARCHAR(20),
    flag VARCHAR(10)
);
GO
CREATE INDEX ix_u_rkb_flag_jhrq ON u_rkb(flag, jhrq);
GO
CREATE TABLE u_ckb (
    u_id @ID@,
    kh VARCHAR(20),
    spmc VARCHAR(42),
    gg VARCHAR(36),
    cd VARCHAR(16),
    sl INTEGER,
    jsr VARCHAR(20),
    fhrq TIMESTAMP(0),
    shr VARCHAR(20),
    shbm VARCHAR(36),
    bz VARCHAR(50),
    ckdh VARCHAR(20),
    dw VARCHAR(10),
    czr VARCHAR(20),
    xfxmid INTEGER,
    ckmc VARCHAR(26),
    flag VARCHAR(10)
);
GO
CREATE INDEX ix_u_ckb_flag_fhrq ON u_ckb(flag, fhrq);
GO
CREATE TABLE u_ckdbb (
    u_id @ID@,
    dbdh VARCHAR(20),
    drck VARCHAR(26),
    dcck VARCHAR(26),
    xfxmid INTEGER,
    spmc VARCHAR(42),
    dw VARCHAR(10),
    sl NUMERIC(12,2),
    rq TIMESTAMP(0),
    czr VARCHAR(20),
    gg VARCHAR(36),
    cd VARCHAR(16),
    bz VARCHAR(36)
);
GO
CREATE INDEX ix_u_ckdbb_rq ON u_ckdbb(rq);
GO
CREATE TABLE u_bsb (
    u_id @ID@,
    xfxmid INTEGER,
    spmc VARCHAR(42),
    gg VARCHAR(36),
    cd VARCHAR(16),
    ykc NUMERIC(12,2),
    xkc NUMERIC(12,2),
    czr VARCHAR(20),
    rq TIMESTAMP(0),
    bz VARCHAR(100),
    cjf VARCHAR(20),
    ckmc VARCHAR(26)
);
GO

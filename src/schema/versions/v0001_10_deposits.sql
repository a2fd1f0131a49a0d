-- Deposit journal: one row per deposit taken, added or refunded (refunds negative).
-- sm: 入住押金 / 补加押金 / 退返押金.
CREATE TABLE jd_yjb (
    u_id @ID@,
    krbh VARCHAR(16),
    xm VARCHAR(56),
    fjh VARCHAR(36),
    je NUMERIC(12,2),
    rq TIMESTAMP(0),
    czr VARCHAR(20),
    sm VARCHAR(20)
);
GO
CREATE INDEX ix_jd_yjb_krbh_fjh ON jd_yjb(krbh, fjh);
GO
CREATE INDEX ix_jd_yjb_czr_rq ON jd_yjb(czr, rq);
GO
CREATE INDEX ix_jd_yjb_rq ON jd_yjb(rq);
GO

-- Bank-card journal: one row per card payment; flag 押金 (deposit) or 结帐 (settlement).
CREATE TABLE jd_yhjz (
    u_id @ID@,
    krbh VARCHAR(16),
    xm VARCHAR(56),
    fjh VARCHAR(36),
    je NUMERIC(12,2),
    rq TIMESTAMP(0),
    czr VARCHAR(20),
    flag VARCHAR(10)
);
GO
CREATE INDEX ix_jd_yhjz_krbh_fjh ON jd_yhjz(krbh, fjh);
GO
CREATE INDEX ix_jd_yhjz_rq ON jd_yhjz(rq);
GO

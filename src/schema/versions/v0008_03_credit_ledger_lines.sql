-- Credit ledger lines of the sign-bill units, only ever added: a charge to the unit in jfje
-- (a bill signed at settlement, zy '前台费用' with the rooms, or '前台费用' alone for the
-- sign-bill part of a joint payment) or a payment by the unit in dfje (zy '收款'); the other
-- amount stays null and khbh is never written. gzdw is the unit's 部门名称, rq the server time
-- of booking.
CREATE TABLE jd_gzmxb (
    u_id @ID@,
    gzdw VARCHAR(50),
    khbh VARCHAR(16),
    rq TIMESTAMP(0),
    zy VARCHAR(400),
    jfje NUMERIC(12,2),
    dfje NUMERIC(12,2)
);
GO
CREATE INDEX ix_jd_gzmxb_gzdw_rq ON jd_gzmxb(gzdw, rq);
GO
CREATE INDEX ix_jd_gzmxb_rq ON jd_gzmxb(rq);
GO

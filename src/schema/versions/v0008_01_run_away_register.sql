-- Run-away register: one row per guest settled as having left without paying; rows are only
-- added. fjh the guest's rooms joined by ';', yjje the bill, sjje the deposit kept, tzje the
-- amount lost (yjje - sjje), rq the settlement time, czr the operator who settled.
CREATE TABLE jd_krtz (
    u_id @ID@,
    krbh VARCHAR(16),
    xm VARCHAR(56),
    fjh VARCHAR(400),
    yjje NUMERIC(12,2),
    sjje NUMERIC(12,2),
    tzje NUMERIC(12,2),
    rq TIMESTAMP(0),
    czr VARCHAR(20)
);
GO
CREATE INDEX ix_jd_krtz_rq ON jd_krtz(rq);
GO
CREATE INDEX ix_jd_krtz_krbh ON jd_krtz(krbh);
GO

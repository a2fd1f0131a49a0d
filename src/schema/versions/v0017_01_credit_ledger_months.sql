-- The credit ledger's current accounting month ("yyyy-mm"), one row.
CREATE TABLE jd_gzqb (
    bqyf VARCHAR(16)
);
GO
-- Monthly balances of the credit units: opening qcye, the month's debits bqjf and credits bqdf,
-- closing qmye = qcye - bqjf + bqdf (empty until the month is closed). One row per unit and
-- month; khbh is never written.
CREATE TABLE jd_gzyb (
    u_id @ID@,
    gzdw VARCHAR(50),
    qcye NUMERIC(12,2),
    bqjf NUMERIC(12,2),
    bqdf NUMERIC(12,2),
    qmye NUMERIC(12,2),
    khbh VARCHAR(16),
    yf VARCHAR(16)
);
GO
CREATE UNIQUE INDEX ux_jd_gzyb_gzdw_yf ON jd_gzyb(gzdw, yf);
GO
CREATE INDEX ix_jd_gzyb_yf ON jd_gzyb(yf);
GO
-- A large group's settlement names all of its rooms in the ledger line's summary.
-- only: postgres
ALTER TABLE jd_gzmxb ALTER COLUMN zy TYPE VARCHAR(2000);
GO

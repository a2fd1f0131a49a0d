-- The front-desk terminal (g_zd) whose cash account a movement or a transfer changed; null on
-- the rows written before it was kept.
ALTER TABLE 期内发生明细表 ADD COLUMN zdh VARCHAR(16);
GO
ALTER TABLE 交缴接表 ADD COLUMN zdh VARCHAR(16);
GO
-- A remark of 200 characters followed by what the system adds ("冲帐金额:" and an amount and
-- "元", or "前台投款"). The embedded database does not limit lengths.
-- only: postgres
ALTER TABLE 交缴接表 ALTER COLUMN 说明 TYPE VARCHAR(240);
GO

-- The shift detail reads the stays an operator settled or checked out in a period (names kept
-- short: PostgreSQL cuts names beyond 63 bytes).
CREATE INDEX ix_入住历史表_结帐处理服务员_结帐时间 ON 客房客人入住历史表(结帐处理服务员, 结帐时间);
GO
CREATE INDEX ix_入住历史表_退房处理服务员_退房时间 ON 客房客人入住历史表(退房处理服务员, 退房时间);
GO

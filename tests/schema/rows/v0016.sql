-- A version-15 database in use: a write-off booked to the first terminal.
INSERT INTO 冲帐费用表 (zdh, cznr, je, czr, czsj) VALUES ('总台一号机', '客房冲帐', -20.00, '系统管理员', '2026-12-25 10:00:00');
GO

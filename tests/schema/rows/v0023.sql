-- A version-22 database in use: the print tool opened once and closed.
INSERT INTO tbl_log (dActeIn, dActeOut) VALUES ('2026-12-20 09:00:00', '2026-12-20 09:05:00');
GO

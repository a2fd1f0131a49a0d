-- A version-23 database in use: a meeting room with a booking and an open rental.
INSERT INTO jd_hysb (hysmc, jg, rnrs, state) VALUES ('一号厅', 500.00, 30, '占用');
GO
INSERT INTO jd_hysydb (hysmc, khmc, ydr, lxdh, ksrq, jcrq, yj, bz) VALUES ('一号厅', '华信公司', '李明', '13800000000', '2026-12-22 09:00:00', '2026-12-22 12:00:00', 200.00, '');
GO
INSERT INTO jd_hysjzb (hysmc, khmc, zyr, ksrq, jcrq, yj, je, zyczy, state) VALUES ('一号厅', '宏达公司', '王五', '2026-12-21 09:00:00', '2026-12-21 18:00:00', 300.00, 1000.00, 'admin', '0');
GO

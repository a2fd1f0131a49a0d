-- A version-31 database in use. 周九: 300 in cash and 500 by card in one second; 50 more in cash,
-- and in that second 400 paid back, 100 of it to the card; his card deposit given back at a
-- settlement (no deposit row). 吴十: two deposits of 200 by card in one second.
INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES ('26-12-22001', '周九', '101', 300.00, '2026-12-22 09:00:00', '李四', '入住押金');
GO
INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES ('26-12-22001', '周九', '101', 500.00, '2026-12-22 09:00:00', '李四', '补加押金');
GO
INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES ('26-12-22001', '周九', '101', 500.00, '2026-12-22 09:00:00', '李四', '押金');
GO
INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES ('26-12-22001', '周九', '101', 50.00, '2026-12-22 11:00:00', '李四', '补加押金');
GO
INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES ('26-12-22001', '周九', '101', -400.00, '2026-12-22 11:00:00', '李四', '退返押金');
GO
INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES ('26-12-22001', '周九', '101', -100.00, '2026-12-22 11:00:00', '李四', '押金');
GO
INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES ('26-12-22001', '周九', '101', -400.00, '2026-12-22 12:00:00', '李四', '押金');
GO
INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES ('26-12-22001', '周九', '101', 400.00, '2026-12-22 12:00:00', '李四', '结帐');
GO
INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES ('26-12-22002', '吴十', '102', 200.00, '2026-12-22 10:00:00', '李四', '入住押金');
GO
INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES ('26-12-22002', '吴十', '102', 200.00, '2026-12-22 10:00:00', '李四', '补加押金');
GO
INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES ('26-12-22002', '吴十', '102', 200.00, '2026-12-22 10:00:00', '李四', '押金');
GO
INSERT INTO jd_yhjz (krbh, xm, fjh, je, rq, czr, flag) VALUES ('26-12-22002', '吴十', '102', 200.00, '2026-12-22 10:00:00', '李四', '押金');
GO

-- A version-28 database in use: a guest who left, one in house and one on the blacklist.
INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开, 离开时间) VALUES ('26-12-20001', '张三', '2026-12-20 10:00:00', 1, '2026-12-21 11:00:00');
GO
INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开) VALUES ('26-12-21001', '李四', '2026-12-21 09:00:00', 0);
GO
INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开, 黑名单, 理由) VALUES ('26-12-21002', '王五', '2026-12-21 09:30:00', 3, 1, '逃账');
GO

-- A version-29 database in use: guests who left, one in house, and one without a name.
INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开, 离开时间) VALUES ('26-12-20001', 'Smith12', '2026-12-20 10:00:00', 1, '2026-12-21 11:00:00');
GO
INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开, 离开时间) VALUES ('26-12-20002', '欧阳小明', '2026-12-20 11:00:00', 1, '2026-12-21 11:00:00');
GO
INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开) VALUES ('26-12-21001', '李四', '2026-12-21 09:00:00', 0);
GO
INSERT INTO 客人信息表 (客人编号, 登记时间, 离开) VALUES ('26-12-21002', '2026-12-21 09:30:00', 3);
GO

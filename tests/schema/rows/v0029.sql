-- A version-28 database in use: a guest who left, one in house and one on the blacklist.
INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开, 离开时间) VALUES ('26-12-20001', '张三', '2026-12-20 10:00:00', 1, '2026-12-21 11:00:00');
GO
INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开) VALUES ('26-12-21001', '李四', '2026-12-21 09:00:00', 0);
GO
INSERT INTO 客人信息表 (客人编号, 姓名, 登记时间, 离开, 黑名单, 理由) VALUES ('26-12-21002', '王五', '2026-12-21 09:30:00', 3, 1, '逃账');
GO
-- And a room type, a room let to a guest, a check-out and a reservation.
INSERT INTO 客房规格表 (规格名称, 价格一) VALUES ('标准间', 180.00);
GO
INSERT INTO 客房信息表 (房间名称, 楼层名称, 当前状态, 床位数, 规格名称) VALUES ('8101', '八楼', 1, 2, '标准间');
GO
INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 记价方式) VALUES ('8101', '26-12-21001', '李四', '2026-12-21 09:00:00', '1');
GO
INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 姓名, 入住时间, 退房时间) VALUES ('8101', '26-12-20001', '张三', '2026-12-19 14:00:00', '2026-12-20 11:00:00');
GO
INSERT INTO u_kfydb (fjh, ksrq, jcrq) VALUES ('8101', '2026-12-25 12:00:00', '2026-12-27 12:00:00');
GO

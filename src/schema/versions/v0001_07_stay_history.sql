-- Closed stays and stay parts with their room charge (应付价格). A guest's unsettled room
-- charge is the sum of 应付价格 over rows with 已结账 = 0.
-- czflag: '' check-out, '换房' part closed by a room change, '异价续房' part closed by an
-- extension at a new price. hffj: on '换房' rows, the room the stay went on in.
-- 已结账 1 settled (with 结帐时间, 结帐处理服务员), 已提成 1 salesperson commission taken.
CREATE TABLE 客房客人入住历史表 (
    房间名称 VARCHAR(20),
    规格名称 VARCHAR(50),
    床位使用数 INTEGER,
    入住时间 TIMESTAMP(0),
    退房时间 TIMESTAMP(0),
    预住天数 INTEGER,
    实住天数 NUMERIC(10,1),
    客人编号 VARCHAR(16),
    姓名 VARCHAR(30),
    折扣 INTEGER,
    预定价格 NUMERIC(14,4),
    应付价格 NUMERIC(14,4),
    已结账 INTEGER NOT NULL DEFAULT 0,
    开房处理服务员 VARCHAR(20),
    退房处理服务员 VARCHAR(20),
    说明 VARCHAR(200),
    已提成 INTEGER NOT NULL DEFAULT 0,
    预付款 NUMERIC(14,4),
    记价方式 VARCHAR(10),
    czflag TEXT,
    czsm TEXT,
    hffj TEXT,
    ys_flag VARCHAR(1),
    结帐时间 TIMESTAMP(0),
    结帐处理服务员 VARCHAR(20),
    历史编号 @ID@
);
GO
CREATE INDEX ix_客房客人入住历史表_客人编号_房间名称 ON 客房客人入住历史表(客人编号, 房间名称);
GO
CREATE INDEX ix_客房客人入住历史表_房间名称_退房时间 ON 客房客人入住历史表(房间名称, 退房时间);
GO
CREATE INDEX ix_客房客人入住历史表_已结账_退房时间 ON 客房客人入住历史表(已结账, 退房时间);
GO
CREATE INDEX ix_客房客人入住历史表_退房时间 ON 客房客人入住历史表(退房时间);
GO
CREATE INDEX ix_客房客人入住历史表_入住时间 ON 客房客人入住历史表(入住时间);
GO
CREATE INDEX ix_客房客人入住历史表_结帐时间 ON 客房客人入住历史表(结帐时间);
GO

-- Undo copies of stays removed by check-out, one per room and guest, kept until the
-- check-out is undone.
CREATE TABLE 客房客人入住表备份 (
    房间名称 VARCHAR(20),
    床位使用数 INTEGER,
    入住时间 TIMESTAMP(0),
    预住天数 INTEGER,
    客人编号 VARCHAR(16),
    姓名 VARCHAR(30),
    折扣 INTEGER,
    预定价格 NUMERIC(14,4),
    入住处理服务员 VARCHAR(20),
    入住说明 VARCHAR(200),
    预付款 NUMERIC(14,4),
    记价方式 VARCHAR(10)
);
GO
CREATE INDEX ix_客房客人入住表备份_客人编号_房间名称 ON 客房客人入住表备份(客人编号, 房间名称);
GO

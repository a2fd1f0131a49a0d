-- Front-desk terminals, one row per terminal name. zc '是' registered / '否' not;
-- zby operator on duty; state '开机' / '关闭'; zsjyf running total of deposits handed up.
CREATE TABLE u_zdszb (
    u_id @ID@,
    zdh VARCHAR(16),
    zc VARCHAR(10),
    zby VARCHAR(20),
    state VARCHAR(10),
    zsjyf NUMERIC(12,2) DEFAULT 0
);
GO
CREATE UNIQUE INDEX ix_u_zdszb_zdh ON u_zdszb(zdh);
GO

-- Login journal, never read back. 登录事件: 1 login, 2 exit, 0 shift hand-over.
CREATE TABLE 员工登录表 (
    登录事件 INTEGER,
    登录时间 TIMESTAMP(0) DEFAULT @NOW@,
    员工名称 VARCHAR(20),
    登录权限 INTEGER
);
GO

-- Shift cash account, one row per front-desk terminal.
-- j* carried from earlier shifts, q* this shift, sj* handed up, xf* handed down; *yf deposits, *yy takings.
CREATE TABLE u_zbyb (
    zdh VARCHAR(16) NOT NULL PRIMARY KEY,
    zby TEXT,
    jbsj TIMESTAMP(0),
    jyf NUMERIC(12,2) NOT NULL DEFAULT 0,
    jyy NUMERIC(12,2) NOT NULL DEFAULT 0,
    qyf NUMERIC(12,2) NOT NULL DEFAULT 0,
    qyy NUMERIC(12,2) NOT NULL DEFAULT 0,
    sjyf NUMERIC(12,2) NOT NULL DEFAULT 0,
    sjyy NUMERIC(12,2) NOT NULL DEFAULT 0,
    xfyf NUMERIC(12,2) NOT NULL DEFAULT 0,
    xfyy NUMERIC(12,2) NOT NULL DEFAULT 0
);
GO

-- Money movements of front-desk operations: 预付款 deposit rows, 营业款 takings rows (the other column null).
-- 客人编号 may also hold 会议室租用 or 签单结账.
CREATE TABLE 期内发生明细表 (
    序号 @ID@,
    客人编号 VARCHAR(16),
    姓名 VARCHAR(50),
    房间名称 TEXT,
    预付款 NUMERIC(12,2),
    营业款 NUMERIC(12,2),
    发生时间 TIMESTAMP(0),
    操作人员 VARCHAR(20)
);
GO
CREATE INDEX ix_期内发生明细表_发生时间 ON 期内发生明细表(发生时间);
GO
CREATE INDEX ix_期内发生明细表_操作人员_发生时间 ON 期内发生明细表(操作人员, 发生时间);
GO

-- Cash transfers: 交缴方式 0 hand-over, 1 hand-up or cash drop, 2 hand-down, 3 correction.
CREATE TABLE 交缴接表 (
    交缴编号 @ID@,
    交缴时间 TIMESTAMP(0),
    交缴方式 INTEGER NOT NULL,
    交班人员 VARCHAR(20),
    接班人员 VARCHAR(20),
    预付款 NUMERIC(14,4),
    营业款 NUMERIC(14,4),
    说明 VARCHAR(200)
);
GO
CREATE INDEX ix_交缴接表_交缴时间 ON 交缴接表(交缴时间);
GO

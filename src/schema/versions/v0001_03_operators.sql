-- Operators who can log in; 姓名 is the login name recorded in business rows.
-- 密码 is the MD5 hex digest of the GBK bytes of the password; an empty text matches no password.
-- 禁止登录 1 bars login; 锁定 1 keeps the row from being deleted by the operator delete.
-- 照片 is the extension (no dot) of the photo file Photo/<姓名>.<照片>.
CREATE TABLE 操作员工表 (
    姓名 VARCHAR(20) NOT NULL PRIMARY KEY,
    密码 TEXT,
    禁止登录 INTEGER NOT NULL DEFAULT 0,
    账号创建时间 TIMESTAMP(0) DEFAULT @NOW@,
    锁定 INTEGER NOT NULL DEFAULT 0,
    等级名称 VARCHAR(20) NOT NULL,
    身份证 VARCHAR(18),
    电话 VARCHAR(18),
    住址 VARCHAR(200),
    说明 VARCHAR(200),
    照片 TEXT
);
GO
CREATE INDEX ix_操作员工表_等级名称 ON 操作员工表(等级名称);
GO

-- Right levels: eighteen flags per level, 1 granted and 0 withheld.
-- Deleting a level must delete its operators in the same transaction (done by the caller).
CREATE TABLE 权限等级表 (
    等级名称 VARCHAR(20) NOT NULL PRIMARY KEY,
    权限位1 SMALLINT NOT NULL DEFAULT 0,
    权限位2 SMALLINT NOT NULL DEFAULT 0,
    权限位3 SMALLINT NOT NULL DEFAULT 0,
    权限位4 SMALLINT NOT NULL DEFAULT 0,
    权限位5 SMALLINT NOT NULL DEFAULT 0,
    权限位6 SMALLINT NOT NULL DEFAULT 0,
    权限位7 SMALLINT NOT NULL DEFAULT 0,
    权限位8 SMALLINT NOT NULL DEFAULT 0,
    权限位9 SMALLINT NOT NULL DEFAULT 0,
    权限位10 SMALLINT NOT NULL DEFAULT 0,
    权限位11 SMALLINT NOT NULL DEFAULT 0,
    权限位12 SMALLINT NOT NULL DEFAULT 0,
    权限位13 SMALLINT NOT NULL DEFAULT 0,
    权限位14 SMALLINT NOT NULL DEFAULT 0,
    权限位15 SMALLINT NOT NULL DEFAULT 0,
    权限位16 SMALLINT NOT NULL DEFAULT 0,
    权限位17 SMALLINT NOT NULL DEFAULT 0,
    权限位18 SMALLINT NOT NULL DEFAULT 0
);
GO

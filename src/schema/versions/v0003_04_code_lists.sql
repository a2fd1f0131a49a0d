-- The code lists of the registration forms, one row per entry: 代码类型 names the list
-- (zjlx documents, zy occupations, mz ethnic groups, lcsy purposes of stay, hmdlx blacklist
-- reasons), 代码名称 is the entry as shown and stored.
CREATE TABLE 信息代码表 (
    代码类型 VARCHAR(10) NOT NULL,
    代码名称 VARCHAR(50) NOT NULL
);
GO
CREATE INDEX ix_信息代码表_代码类型 ON 信息代码表(代码类型);
GO
INSERT INTO 信息代码表 (代码类型, 代码名称) VALUES ('hmdlx', '逃账');
GO
INSERT INTO 信息代码表 (代码类型, 代码名称) VALUES ('hmdlx', '损坏物品');
GO
INSERT INTO 信息代码表 (代码类型, 代码名称) VALUES ('hmdlx', '违法行为');
GO
INSERT INTO 信息代码表 (代码类型, 代码名称) VALUES ('hmdlx', '其他');
GO

-- Administrative region codes: six digits, province "..0000", city "..00"; registration looks up
-- the first six characters of an ID number here.
CREATE TABLE 行政代码表 (
    代码数字 VARCHAR(12) NOT NULL PRIMARY KEY,
    代码全名 VARCHAR(30),
    代码名称 VARCHAR(20),
    代码序号 VARCHAR(4)
);
GO

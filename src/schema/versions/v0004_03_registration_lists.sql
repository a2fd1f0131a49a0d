-- The first entries of the registration code lists: document types (zjlx), occupations (zy),
-- ethnic groups (mz) and purposes of stay (lcsy), in the order offered; a list the database
-- already holds is kept as it is.
INSERT INTO 信息代码表 (代码类型, 代码名称) SELECT 'zjlx', v.n FROM (SELECT 0 AS k, '身份证' AS n UNION ALL SELECT 1 AS k, '工作证' AS n UNION ALL SELECT 2 AS k, '军官证' AS n UNION ALL SELECT 3 AS k, '驾驶证' AS n UNION ALL SELECT 4 AS k, '学生证' AS n UNION ALL SELECT 5 AS k, '回乡证' AS n UNION ALL SELECT 6 AS k, '护照' AS n UNION ALL SELECT 7 AS k, '其它证' AS n) v
    WHERE NOT EXISTS (SELECT 1 FROM 信息代码表 WHERE 代码类型 = 'zjlx') ORDER BY v.k
GO
INSERT INTO 信息代码表 (代码类型, 代码名称) SELECT 'zy', v.n FROM (SELECT 0 AS k, '干部' AS n UNION ALL SELECT 1 AS k, '职员' AS n UNION ALL SELECT 2 AS k, '工人' AS n UNION ALL SELECT 3 AS k, '农民' AS n UNION ALL SELECT 4 AS k, '军人' AS n UNION ALL SELECT 5 AS k, '教师' AS n UNION ALL SELECT 6 AS k, '学生' AS n UNION ALL SELECT 7 AS k, '医生' AS n UNION ALL SELECT 8 AS k, '个体' AS n UNION ALL SELECT 9 AS k, '其他' AS n) v
    WHERE NOT EXISTS (SELECT 1 FROM 信息代码表 WHERE 代码类型 = 'zy') ORDER BY v.k
GO
INSERT INTO 信息代码表 (代码类型, 代码名称) SELECT 'mz', v.n FROM (SELECT 0 AS k, '汉族' AS n UNION ALL SELECT 1 AS k, '土家族' AS n UNION ALL SELECT 2 AS k, '苗族' AS n UNION ALL SELECT 3 AS k, '白族' AS n UNION ALL SELECT 4 AS k, '藏族' AS n UNION ALL SELECT 5 AS k, '回族' AS n UNION ALL SELECT 6 AS k, '壮族' AS n UNION ALL SELECT 7 AS k, '满族' AS n UNION ALL SELECT 8 AS k, '蒙古族' AS n UNION ALL SELECT 9 AS k, '维吾尔族' AS n UNION ALL SELECT 10 AS k, '其他' AS n) v
    WHERE NOT EXISTS (SELECT 1 FROM 信息代码表 WHERE 代码类型 = 'mz') ORDER BY v.k
GO
INSERT INTO 信息代码表 (代码类型, 代码名称) SELECT 'lcsy', v.n FROM (SELECT 0 AS k, '旅游' AS n UNION ALL SELECT 1 AS k, '公务' AS n UNION ALL SELECT 2 AS k, '商务' AS n UNION ALL SELECT 3 AS k, '会议' AS n UNION ALL SELECT 4 AS k, '探亲' AS n UNION ALL SELECT 5 AS k, '其他' AS n) v
    WHERE NOT EXISTS (SELECT 1 FROM 信息代码表 WHERE 代码类型 = 'lcsy') ORDER BY v.k
GO

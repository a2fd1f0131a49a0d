-- A guest has at most one open row (结账 = 0) of 附加费用表 per room. Two PCs making the first
-- posting at the same moment could each insert one: such rows are folded into the oldest
-- (smallest 附加编号), which takes the sums of all six money columns, and the others go.
UPDATE 附加费用表 SET
    电话费 = (SELECT round(SUM(o.电话费), 4) FROM 附加费用表 o
             WHERE o.客人编号 = 附加费用表.客人编号 AND o.房间名称 = 附加费用表.房间名称 AND o.结账 = 0),
    餐饮费 = (SELECT round(SUM(o.餐饮费), 4) FROM 附加费用表 o
             WHERE o.客人编号 = 附加费用表.客人编号 AND o.房间名称 = 附加费用表.房间名称 AND o.结账 = 0),
    杂费 = (SELECT round(SUM(o.杂费), 4) FROM 附加费用表 o
           WHERE o.客人编号 = 附加费用表.客人编号 AND o.房间名称 = 附加费用表.房间名称 AND o.结账 = 0),
    yjdhf = (SELECT round(SUM(o.yjdhf), 4) FROM 附加费用表 o
             WHERE o.客人编号 = 附加费用表.客人编号 AND o.房间名称 = 附加费用表.房间名称 AND o.结账 = 0),
    yjcyf = (SELECT round(SUM(o.yjcyf), 4) FROM 附加费用表 o
             WHERE o.客人编号 = 附加费用表.客人编号 AND o.房间名称 = 附加费用表.房间名称 AND o.结账 = 0),
    yjzf = (SELECT round(SUM(o.yjzf), 4) FROM 附加费用表 o
            WHERE o.客人编号 = 附加费用表.客人编号 AND o.房间名称 = 附加费用表.房间名称 AND o.结账 = 0)
WHERE 结账 = 0
  AND NOT EXISTS (SELECT 1 FROM 附加费用表 d
                  WHERE d.客人编号 = 附加费用表.客人编号 AND d.房间名称 = 附加费用表.房间名称 AND d.结账 = 0
                    AND d.附加编号 < 附加费用表.附加编号)
  AND EXISTS (SELECT 1 FROM 附加费用表 d
              WHERE d.客人编号 = 附加费用表.客人编号 AND d.房间名称 = 附加费用表.房间名称 AND d.结账 = 0
                AND d.附加编号 > 附加费用表.附加编号);
GO
DELETE FROM 附加费用表
WHERE 结账 = 0
  AND EXISTS (SELECT 1 FROM 附加费用表 d
              WHERE d.客人编号 = 附加费用表.客人编号 AND d.房间名称 = 附加费用表.房间名称 AND d.结账 = 0
                AND d.附加编号 < 附加费用表.附加编号);
GO
CREATE UNIQUE INDEX ux_附加费用表_open ON 附加费用表(客人编号, 房间名称) WHERE 结账 = 0;
GO

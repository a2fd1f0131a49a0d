-- Check-in finds a contract unit's prices by its name, the price list finds them by its number,
-- and registration finds a salesperson by name: none of them may stand twice, blanks around
-- them ignored.
CREATE UNIQUE INDEX ux_u_xydwb_xydwmc ON u_xydwb ((TRIM(xydwmc))) WHERE TRIM(xydwmc) <> '';
GO
CREATE UNIQUE INDEX ux_u_xydwb_xydwbh ON u_xydwb ((TRIM(xydwbh))) WHERE TRIM(xydwbh) <> '';
GO
CREATE UNIQUE INDEX ux_业务员表_业务员姓名 ON 业务员表 ((TRIM(业务员姓名))) WHERE TRIM(业务员姓名) <> '';
GO

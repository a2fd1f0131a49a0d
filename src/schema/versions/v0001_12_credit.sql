-- Credit units whose guests may sign their bills; found elsewhere by 部门名称.
CREATE TABLE 签单部门表 (
    部门名称 VARCHAR(50) NOT NULL PRIMARY KEY,
    简称 VARCHAR(26),
    负责人 VARCHAR(30),
    说明 VARCHAR(200)
);
GO
CREATE INDEX ix_签单部门表_简称 ON 签单部门表(简称);
GO

-- Contract units with agreed room prices; other parts find a unit by xydwmc.
CREATE TABLE u_xydwb (
    u_id @ID@,
    xydwbh VARCHAR(10),
    xydwmc VARCHAR(56),
    jc VARCHAR(26),
    dz VARCHAR(56),
    dh VARCHAR(16),
    lxr VARCHAR(10),
    lxrdh VARCHAR(16),
    yb VARCHAR(10)
);
GO
CREATE INDEX ix_u_xydwb_xydwmc ON u_xydwb(xydwmc);
GO
CREATE INDEX ix_u_xydwb_jc ON u_xydwb(jc);
GO

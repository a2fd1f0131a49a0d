-- The operator who takes a reservation is an operator code (操作员工表.姓名), 20 characters wide.
-- only: postgres
ALTER TABLE u_kfydb ALTER COLUMN ydczy TYPE VARCHAR(20);
GO

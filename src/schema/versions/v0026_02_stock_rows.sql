-- A stock row copies the catalogue's short code, model and origin (u_xfxmb.jc, ggsm, cd).
-- only: postgres
ALTER TABLE u_kcb ALTER COLUMN cjf TYPE VARCHAR(20);
GO
-- only: postgres
ALTER TABLE u_kcb ALTER COLUMN gg TYPE VARCHAR(36);
GO
-- only: postgres
ALTER TABLE u_kcb ALTER COLUMN cd TYPE VARCHAR(16);
GO
-- Two stock-in lines never share a batch number; a posting that draws a taken one draws again.
CREATE UNIQUE INDEX ix_u_rkb_kh ON u_rkb(kh);
GO

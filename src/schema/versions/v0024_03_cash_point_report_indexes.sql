-- The cash-point reports read a period of one cash point's lines, and a period of cash bills by
-- their time.
CREATE INDEX ix_u_xfsyb_syd_rq ON u_xfsyb(syd, rq);
GO
CREATE INDEX ix_xy_jz_sj ON xy_jz(sj);
GO

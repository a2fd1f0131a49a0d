-- The in/out summary reads one warehouse's lines of a span.
CREATE INDEX ix_u_rkb_cfck_jhrq ON u_rkb(cfck, jhrq);
GO
CREATE INDEX ix_u_ckb_ckmc_fhrq ON u_ckb(ckmc, fhrq);
GO
CREATE INDEX ix_u_bsb_ckmc_rq ON u_bsb(ckmc, rq);
GO

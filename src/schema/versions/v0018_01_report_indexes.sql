-- The room-revenue reports sum each room's postings and charges of a span.
CREATE INDEX ix_jd_gffb_fjh_rzrq ON jd_gffb(fjh, rzrq);
GO
CREATE INDEX ix_杂费详单表_fjh_rq ON 杂费详单表(fjh, rq);
GO
CREATE INDEX ix_u_dhfqd_fjh_rq ON u_dhfqd(fjh, rq);
GO
CREATE INDEX ix_u_cyfqd_fjh_rq ON u_cyfqd(fjh, rq);
GO

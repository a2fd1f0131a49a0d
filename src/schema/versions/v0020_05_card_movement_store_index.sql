-- The figures of one store's card movements (the one-card lists read them for every card at
-- each opening) from the index alone.
CREATE INDEX ix_xy_hyxf_mdmc_hykh ON xy_hyxf(mdmc, hykh, bcjf, xfze);
GO

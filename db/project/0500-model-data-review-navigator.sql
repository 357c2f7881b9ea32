-- What the review navigator reads without joining back to the injection: a sample set names the set
-- whose listing is current (itself unless it was re-ordered into another), each listing of an injection
-- in a set carries its vial, number and acquisition line in that set, a derived channel names the
-- channel it was made from, and a fraction names the channel it was cut from with its first and last
-- sample index there.
ALTER TABLE SAMPLESET ADD COLUMN CURRENT_SSET_ID BIGINT;
UPDATE SAMPLESET SET CURRENT_SSET_ID = ID;

ALTER TABLE INJ2SSET ADD COLUMN VIAL_ID BIGINT;
ALTER TABLE INJ2SSET ADD COLUMN INJ_NUM INTEGER;
ALTER TABLE INJ2SSET ADD COLUMN ACQ_LINE INTEGER NOT NULL DEFAULT 0;
UPDATE INJ2SSET SET VIAL_ID = (SELECT I.VIAL_ID FROM INJECTION I WHERE I.ID = INJ2SSET.INJ_ID),
                    INJ_NUM = (SELECT I.INJ_NUM FROM INJECTION I WHERE I.ID = INJ2SSET.INJ_ID);

ALTER TABLE CHROMATOGRAM ADD COLUMN ORIG_CHAN_ID BIGINT;

ALTER TABLE FRACTION ADD COLUMN CHROM_ID BIGINT;
ALTER TABLE FRACTION ADD COLUMN FIRST_INDEX INTEGER;
ALTER TABLE FRACTION ADD COLUMN LAST_INDEX INTEGER;

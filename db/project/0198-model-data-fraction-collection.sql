-- Where and when a fraction was collected: its window in minutes after the injection, its tube (numbered
-- from 1 along the collector's rack, whose position the fraction's name gives) and, when it was collected
-- by peak, the number of that peak in its injection (0 for a time window).
ALTER TABLE FRACTION ADD COLUMN START_TIME DOUBLE PRECISION;
ALTER TABLE FRACTION ADD COLUMN END_TIME DOUBLE PRECISION;
ALTER TABLE FRACTION ADD COLUMN TUBE INTEGER;
ALTER TABLE FRACTION ADD COLUMN PEAK_NUM INTEGER;

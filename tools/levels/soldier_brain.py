"""The brain's share of a soldier template (see soldiers.py): the brain, its navigation agent and
animator, and the children it needs (the point the death-replay camera flies to)."""
from scenelib import comp, obj, ref


def brain(name, faction, kind, sniper):
    """Components for the template's root and its extra children."""
    # The replay camera looks from in front of and above the soldier who killed the player.
    target = obj('DeathCamTarget', pos=[0.8, 2.6, 3.4], rot=[22, 195, 0])
    ai = comp('AI', factionNum=faction, MyType=kind, IsSniper=sniper,
              PlayerDeathCamTargetPoint=ref(name + '/DeathCamTarget'))
    agent = comp('NavMeshAgent', speed=3.5, angularSpeed=240, acceleration=10, stoppingDistance=1.5,
                 radius=0.35, height=1.8)
    return [ai, agent], [target]
